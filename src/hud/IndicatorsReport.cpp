/*
 * Reads the level's indicators into one JSON object by looking up components at fixed paths, and
 * changes none of them. The info panel decides whether there is a report at all; after that a
 * failed lookup turns only its own entries into null. The small helpers do that mapping, so the
 * object has the same keys whatever the level lacks.
 */
#include "hud/IndicatorsReport.hpp"

#include "hud/AmmoPanel.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/HudPaths.hpp"
#include "hud/UIEnergyBarrController.hpp"
#include "hud/UIHealthBarrController.hpp"
#include "hud/UIWeaponsController.hpp"

namespace vastyn {
namespace {

// A fill of 0 stays the number 0; only a missing picture gives null.
nlohmann::json fillOf(const eng::Ref<eng::Image>& image) {
    return image ? nlohmann::json(image->fillAmount()) : nlohmann::json(nullptr);
}

nlohmann::json textOf(const eng::Text* text) {
    return text ? nlohmann::json(text->text()) : nlohmann::json(nullptr);
}

nlohmann::json textAt(eng::Engine& engine, const char* path) {
    return textOf(engine.componentAt<eng::Text>(path));
}

}  // namespace

nlohmann::json indicatorsReport(eng::Engine& engine) {
    if (!engine.find(hud::kInfoPanel)) return nullptr;
    const auto* health = engine.componentAt<UIHealthBarrController>(hud::kHealthBarr);
    const auto* energy = engine.componentAt<UIEnergyBarrController>(hud::kEnergyBarr);
    const auto* ammo = engine.componentAt<AmmoPanel>(controls::kAmmoPanel);
    const auto* bar = engine.componentAt<UIWeaponsController>(controls::kWeaponsBar);
    // Stays null without a weapon bar. With one, an element that has no text still adds a null, so
    // the positions match the bar's elements.
    nlohmann::json weaponTexts = nullptr;
    if (bar) {
        weaponTexts = nlohmann::json::array();
        for (const auto& e : bar->uiWeaponsElements)
            weaponTexts.push_back(textOf(e.textAmmoInfo.get()));
    }
    // Each inner list is a pair that begins with a string, which makes nlohmann build an object
    // here and not an array.
    return {{"health", health ? fillOf(health->imageHealthBarr) : nullptr},
            {"healthTrail", health ? fillOf(health->imageEffect) : nullptr},
            {"energy", energy ? fillOf(energy->imageBarr) : nullptr},
            {"energyTrail", energy ? fillOf(energy->imageEffect) : nullptr},
            {"ammoMain", ammo ? textOf(ammo->mainText()) : nullptr},
            {"ammoAdditional", ammo ? textOf(ammo->additionalText()) : nullptr},
            {"kills", textAt(engine, hud::kKillsText)},
            {"headshots", textAt(engine, hud::kHeadshotsText)},
            {"timer", textAt(engine, hud::kTimerText)},
            {"wave", textAt(engine, hud::kWaveText)},
            {"experience", textAt(engine, hud::kExperienceText)},
            {"weaponSelected", bar ? nlohmann::json(bar->selectWeapon()) : nullptr},
            {"weaponTexts", weaponTexts}};
}

}  // namespace vastyn
