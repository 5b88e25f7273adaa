/*
 * Offers the gift at start to the bonuses' manager on the same object, and adds its kits to the
 * saved stock when that manager grants it.
 */
#include "pickups/FirstBonusMedKit.hpp"

#include <algorithm>
#include <limits>

#include "core/GameData.hpp"
#include "menu/MenuPaths.hpp"
#include "pickups/IManagerBonuses.hpp"
#include "pickups/ManagerUseMedKit.hpp"
#include "pickups/MedKitField.hpp"

namespace vastyn {

void FirstBonusMedKit::onStart() {
    if (auto* manager = gameObject().getComponent<IManagerBonuses>()) manager->CheckBonus(*this);
}

void FirstBonusMedKit::ApllyBonus() {
    // An edited save may hold nearly the most an int can: the stock stops there.
    const int stock = ManagerUseMedKit::stock();
    const int gift = std::max(countMedKit, 0);
    // The room left is compared first, as the sum itself could overflow: with a gift of 3, a stock
    // of max - 2 is held at max.
    GameData::countStandartMedKit = stock > std::numeric_limits<int>::max() - gift
                                        ? std::numeric_limits<int>::max()
                                        : stock + gift;
    GameData::_SaveGame();
    if (auto* field = engine().componentAt<MedKitField>(menu::kMainMenu)) field->UpdateCounter();
}

}  // namespace vastyn
