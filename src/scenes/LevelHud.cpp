/*
 * Attaches the controllers to a level's HUD and hands them the texts, images and tuning they work
 * with. It creates no HUD objects: it finds them by path or child name, so they must already be in
 * the scene when buildLevelHud runs. A HUD object that is not found is skipped without a message,
 * and its controller is simply not added.
 */
#include "scenes/LevelHud.hpp"

#include <string>

#include "core/ExperienceController.hpp"
#include "hud/AmmoPanel.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/HudPaths.hpp"
#include "hud/UIEnergyBarrController.hpp"
#include "hud/UIHealthBarrController.hpp"
#include "hud/UIStatisticsController.hpp"
#include "hud/UITimerController.hpp"
#include "hud/UIValueWaveController.hpp"
#include "hud/UIWeaponsController.hpp"
#include "scenes/SceneAssets.hpp"
#include "scenes/SceneContent.hpp"

namespace vastyn {
namespace {

// Null when the parent is null, the child is not there or the child lacks the component, so
// callers can assign the result without checks of their own.
template <class T>
T* childComponent(eng::GameObject* parent, const char* name) {
    eng::GameObject* child = parent ? parent->findChild(name) : nullptr;
    return child ? child->getComponent<T>() : nullptr;
}

// Both bars use the same two child names, one for the bar and one for its effect image. A missing
// child leaves a null pointer in the controller, which is still added.
void buildBars(eng::Engine& e) {
    if (eng::GameObject* o = e.find(hud::kHealthBarr)) {
        auto& bar = o->addComponent<UIHealthBarrController>();
        bar.imageHealthBarr = childComponent<eng::Image>(o, hud::kBarr);
        bar.imageEffect = childComponent<eng::Image>(o, hud::kBarrEffect);
    }
    if (eng::GameObject* o = e.find(hud::kEnergyBarr)) {
        auto& bar = o->addComponent<UIEnergyBarrController>();
        bar.imageBarr = childComponent<eng::Image>(o, hud::kBarr);
        bar.imageEffect = childComponent<eng::Image>(o, hud::kBarrEffect);
    }
}

// The texts are looked up by their own paths, not as children of the object that gets the
// controller, so moving one in the scene means changing its path.
void buildCounters(eng::Engine& e, const SceneContent::Hud& tuning) {
    if (eng::GameObject* o = e.find(hud::kStatistics)) {
        auto& counters = o->addComponent<UIStatisticsController>();
        counters.textKills = e.componentAt<eng::Text>(hud::kKillsText);
        counters.textHeadshots = e.componentAt<eng::Text>(hud::kHeadshotsText);
    }
    if (eng::GameObject* o = e.find(hud::kExperience)) {
        auto& experience = o->addComponent<ExperienceController>();
        experience.textExperience = e.componentAt<eng::Text>(hud::kExperienceText);
        experience.coeffKillHeadshot = tuning.coeffKillHeadshot;
    }
    if (eng::GameObject* o = e.find(hud::kTimer))
        o->addComponent<UITimerController>().textTimer = e.componentAt<eng::Text>(hud::kTimerText);
    if (eng::GameObject* o = e.find(hud::kWave))
        o->addComponent<UIValueWaveController>().textValueWave =
            e.componentAt<eng::Text>(hud::kWaveText);
}

// Fills the view with one element per weapon in the content's art list, pairing art entry i with
// the child numbered i.
void buildWeaponBar(eng::Engine& e, const SceneContent& content, SceneAssets& assets) {
    eng::GameObject* bar = e.find(controls::kWeaponsBar);
    if (!bar) return;
    auto& view = bar->addComponent<UIWeaponsController>();
    view.colorNotAmmo = content.hud.colorNotAmmo;
    view.colorTextSelectWeapon = content.hud.colorTextSelectWeapon;
    view.offsetSelectPosition = content.hud.offsetSelectPosition;
    const auto& art = content.level.weaponBar;
    for (size_t i = 0; i < art.size(); ++i) {
        // The index is appended to the shared prefix, so the third entry looks for the prefix
        // followed by "2".
        const std::string name = hud::kWeaponElement + std::to_string(i);
        eng::GameObject* o = bar->findChild(name);
        // Stopping, rather than skipping, keeps an element's position in the view equal to its art
        // index. The children therefore have to be numbered from 0 without gaps: if number 1 is
        // missing, only number 0 is added, even if 2 exists.
        if (!o) break;
        UIWeaponsController::UIWeaponElement element;
        element.image = o->getComponent<eng::Image>();
        element.spriteElement = assets.sprite(art[i].sprite);
        element.spriteSelectElement = assets.sprite(art[i].spriteSelect);
        element.tr = o;
        element.textAmmoInfo = childComponent<eng::Text>(o, hud::kWeaponAmmoText);
        view.uiWeaponsElements.push_back(std::move(element));
    }
}

}  // namespace

// The ammo panel keeps a plain pointer to `weapons`, so that object must outlive the panel.
void buildLevelHud(eng::Engine& engine, const SceneContent& content, SceneAssets& assets,
                   IHudWeapons& weapons) {
    buildBars(engine);
    buildCounters(engine, content.hud);
    if (auto* panel = engine.find(controls::kAmmoPanel))
        panel->addComponent<AmmoPanel>().managerWeapons = &weapons;
    buildWeaponBar(engine, content, assets);
}

}  // namespace vastyn
