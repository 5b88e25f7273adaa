#pragma once

#include "house/ManualLadder.hpp"

namespace vastyn {

// The zone at a ladder's foot: the action button climbs up.
class ManualLadderUp : public eng::Behaviour<ManualLadderUp, ManualLadder> {
protected:
    void Climb(PlayerAction& action) override;
};

}  // namespace vastyn
