#pragma once

#include "house/StairsEndZone.hpp"

namespace vastyn {

// A flight's end where the floor goes on past it: the hero steps onto the
// flight only when he leaves on its side with the stairs switch pointing into
// it (up at its foot, down at its top); otherwise he walks on along the floor.
class StairsEnterCollForward : public eng::Behaviour<StairsEnterCollForward, StairsEndZone> {
protected:
    // At the foot the way in is up, at the top it is down.
    bool asksIntoFlight(const ZoneHero& hero) const override {
        return upStairs ? !hero.switchUp() : hero.switchUp();
    }
};

}  // namespace vastyn
