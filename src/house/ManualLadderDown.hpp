#pragma once

#include "house/ManualLadder.hpp"

namespace vastyn {

// The zone at a ladder's top: the action button climbs down.
class ManualLadderDown : public eng::Behaviour<ManualLadderDown, ManualLadder> {
protected:
    void Climb(PlayerAction& action) override;
};

}  // namespace vastyn
