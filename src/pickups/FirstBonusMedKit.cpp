#include "pickups/FirstBonusMedKit.hpp"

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
    GameData::countStandartMedKit = ManagerUseMedKit::stock() + countMedKit;
    GameData::_SaveGame();
    if (auto* field = engine().componentAt<MedKitField>(menu::kMainMenu)) field->UpdateCounter();
}

}  // namespace vastyn
