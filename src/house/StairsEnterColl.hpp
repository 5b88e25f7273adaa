#pragma once

#include "house/StairsEndZone.hpp"

namespace vastyn {

// A zone at one end of a flight where the floor ends: leaving it on the
// flight's side always puts the hero on the flight.
class StairsEnterColl : public eng::Behaviour<StairsEnterColl, StairsEndZone> {
protected:
    bool asksIntoFlight(const ZoneHero&) const override { return true; }
};

}  // namespace vastyn
