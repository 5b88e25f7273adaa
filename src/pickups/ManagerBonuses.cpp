#include "pickups/ManagerBonuses.hpp"

#include "core/GameData.hpp"
#include "pickups/IBonus.hpp"

namespace vastyn {

void ManagerBonuses::CheckBonus(IBonus& bonus) {
    const std::string& name = bonus.getNameBonus();
    if (GameData::listGameBonus.contains(name)) return;
    GameData::listGameBonus.add(name);
    // The bonus saves the game, the list with it.
    bonus.ApllyBonus();
}

}  // namespace vastyn
