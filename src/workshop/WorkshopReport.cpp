/*
 * Builds JSON from live components on demand. The first report follows the weapon on the menu's
 * screen and asks sibling controllers for what the weapon itself does not hold; the second walks
 * the weapon templates in slot order. Neither keeps anything between calls. A missing main
 * component ends a report early as JSON null, while a missing secondary one affects just its own
 * field or state.
 */
#include "workshop/WorkshopReport.hpp"

#include <cmath>

#include "core/Data.hpp"
#include "core/GameData.hpp"
#include "menu/MenuPaths.hpp"
#include "weapons/BaseWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "workshop/EliteStatusInfoController.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WeaponInfo.hpp"
#include "workshop/WeaponMenuAvailabilityController.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace vastyn {

nlohmann::json workshopReport(eng::Engine& engine) {
    auto* manager = engine.componentAt<MenuWeaponsManager>(workshop::kWeaponsMenu);
    if (!manager) return nullptr;
    const WeaponInfo* w = manager->GetWeaponInfoOnTheScreen();
    auto* availability =
        engine.componentAt<WeaponMenuAvailabilityController>(workshop::kWeaponsMenu);
    auto* upgrade = engine.componentAt<UpgradeElementsController>(workshop::kUpgrade);
    auto* elite = engine.componentAt<EliteStatusInfoController>(workshop::kEliteStatus);
    // Stays null when no weapon is on the screen, which makes "state" JSON null below while the
    // class and level are still reported.
    const char* state = nullptr;
    if (w) {
        // Ownership is tested first, so a bought weapon reads as owned or selected even when its
        // availabilityLevel is above levelVastyn.
        if (w->buyWeapon)
            state = w->selectWeapon ? "selected" : "owned";
        else if (GameData::levelVastyn < w->availabilityLevel)
            state = "needsLevel";
        else if (availability && availability->unlocking())
            state = "unlocking";
        else
            state = "buyable";
    }
    return {
        {"class", manager->selectClass()},
        {"level", manager->selectLevel()},
        {"id", w ? nlohmann::json(w->intIdentifier) : nlohmann::json(nullptr)},
        {"state", state ? nlohmann::json(state) : nlohmann::json(nullptr)},
        {"marker", upgrade && upgrade->choosing() ? nlohmann::json(upgrade->numberSelectElement())
                                                  : nlohmann::json(nullptr)},
        {"elite", w && w->eliteStatus},
        {"panel", elite && elite->panelShown()}};
}

nlohmann::json handOverReport(eng::Engine& engine) {
    const Data* data = engine.componentAt<Data>(menu::kData);
    if (!data) return nullptr;
    // Made an array up front so that an empty list gives [] and not null, which stands for no
    // Data.
    nlohmann::json out = nlohmann::json::array();
    for (size_t slot = 0; slot < data->prefabsWeapons.size(); ++slot) {
        const eng::GameObject* t = data->prefabsWeapons[slot].get();
        const BaseWeapon* weapon = nullptr;
        if (t)
            for (size_t i = 0; i < t->componentCount() && !weapon; ++i)
                weapon = dynamic_cast<const BaseWeapon*>(&t->component(i));
        // An empty slot, or a template without a weapon, still gets an entry, so positions in the
        // array match the slot numbers.
        if (!weapon) {
            out.push_back({{"slot", slot}, {"id", nullptr}});
            continue;
        }
        const Magazine* magazine = t->getComponent<Magazine>();
        // A durationAttack of 0.15 s gives 60 / 0.15 = 400 shots a minute, and zero or less gives
        // 0 instead of a division by zero; a dispersion of 0.05 gives 5.
        out.push_back({{"slot", slot},
                       {"id", weapon->intIdentifier},
                       {"damage", weapon->damage},
                       {"fireRate", weapon->durationAttack > 0 ? static_cast<int>(std::lround(
                                                                     60.0 / weapon->durationAttack))
                                                               : 0},
                       {"spread", static_cast<int>(std::lround(weapon->dispersion * 100.0))},
                       {"magazine", magazine ? magazine->maxCountBullets : 0},
                       {"elite", weapon->eliteStatus()}});
    }
    return out;
}

}  // namespace vastyn
