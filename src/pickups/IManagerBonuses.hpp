#pragma once

namespace vastyn {

class IBonus;

// Grants each bonus once per saved game.
class IManagerBonuses {
public:
    virtual ~IManagerBonuses() = default;
    virtual void CheckBonus(IBonus& bonus) = 0;
};

}  // namespace vastyn
