#pragma once

#include "pickups/IManagerBonuses.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Grants a bonus the first time it is checked in a saved game: its name goes
// into the saved list of bonuses, and a name found there is never granted again.
class ManagerBonuses : public eng::Behaviour<ManagerBonuses>, public IManagerBonuses {
public:
    void CheckBonus(IBonus& bonus) override;
};

}  // namespace vastyn
