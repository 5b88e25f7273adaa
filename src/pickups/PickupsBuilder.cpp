/*
 * Turns the tuning, the waves content and the art into components on scene objects. addDrops gives
 * each drop controller its template, building it if needed, and the controllers copy those
 * templates while the level runs. addMedKitButton and addToMenu instead extend objects that must
 * already be in the scene, and do nothing when the button or the page is missing.
 */
#include "pickups/PickupsBuilder.hpp"

#include <string>

#include "hero/HeroPaths.hpp"
#include "hero/HillEffect.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/InterfaceController.hpp"
#include "menu/MenuPaths.hpp"
#include "pickups/DropAmmo.hpp"
#include "pickups/DropedAmmoController.hpp"
#include "pickups/FirstBonusMedKit.hpp"
#include "pickups/ManagerBonuses.hpp"
#include "pickups/ManagerDropMedKit.hpp"
#include "pickups/ManagerUseMedKit.hpp"
#include "pickups/MedKitField.hpp"
#include "pickups/SmallMedKit.hpp"
#include "pickups/StandartMedKit.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {
namespace {

constexpr const char* kAmmoTemplate = "DropAmmo";
constexpr const char* kMedKitTemplate = "SmallMedKit";

// Shared by both templates, so a box and a kit are touched under the same layer and group rules
// and differ only in size and offset.
void trigger(eng::GameObject& o, const HouseTuning& house, eng::Vec2 size, eng::Vec2 offset) {
    o.setLayer(house.physicsLayers.pickup);
    auto& box = o.addComponent<eng::BoxCollider2D>(size, offset);
    box.setTrigger(true);
    // Zombie feet walk on the hero's feet layers; the group keeps them off.
    box.setGroup(HouseTuning::kGroupHeroZones);
}

}  // namespace

eng::GameObject& PickupsBuilder::buildAmmoTemplate(eng::Engine& engine, const PickupsTuning& tuning,
                                                   const HouseTuning& house) {
    // A template found by name comes back as it was first built: tuning passed on a later call has
    // no effect on it.
    if (eng::GameObject* made = engine.findTemplate(kAmmoTemplate)) return *made;
    eng::GameObject& t = engine.createTemplate(kAmmoTemplate);
    t.addComponent<eng::SpriteRenderer>().setSortingOrder(kSortingOrder);
    // It stands on its point, as the ammunition's picture does.
    const eng::Vec2 size = tuning.ammoBox.trigger;
    // The offset of half the height puts the trigger's bottom edge on the object's point: a height
    // of 0.5 is lifted by 0.25 and spans 0 to 0.5.
    trigger(t, house, size, {0, size.y / 2});
    t.addComponent<DropAmmo>();
    return t;
}

eng::GameObject& PickupsBuilder::buildMedKitTemplate(eng::Engine& engine,
                                                     const PickupsTuning& tuning,
                                                     const HouseTuning& house,
                                                     const PickupsArt& art) {
    if (eng::GameObject* made = engine.findTemplate(kMedKitTemplate)) return *made;
    eng::GameObject& t = engine.createTemplate(kMedKitTemplate);
    t.addComponent<eng::SpriteRenderer>(art.smallMedKit).setSortingOrder(kSortingOrder);
    // Centred on the kit's point, unlike the box: a kit comes to rest above the floor instead of
    // standing on it.
    trigger(t, house, tuning.smallMedKit.trigger, {0, 0});
    t.addComponent<SmallMedKit>().recoverableHealth = tuning.smallMedKit.heals;
    return t;
}

void PickupsBuilder::addDrops(eng::Engine& engine, eng::GameObject& levelData,
                              const WavesContent& waves, const PickupsTuning& tuning,
                              const HouseTuning& house, const PickupsArt& art) {
    auto& ammo = levelData.addComponent<DropedAmmoController>();
    ammo.clipPickedUpAmmo = art.clipPickedUpAmmo;
    ammo.prefDropAmmo = &buildAmmoTemplate(engine, tuning, house);
    ammo.lifeTimeAmmo = waves.ammoLifeTime;
    // The order must be kept, because the controller uses the current wave's number as the index:
    // the first entry is the chance for wave 0, and a wave past the last entry drops nothing.
    for (const WavesContent::Wave& w : waves.waves) ammo.waves.push_back({w.ammoChance});

    auto& kits = levelData.addComponent<ManagerDropMedKit>();
    kits.pref = &buildMedKitTemplate(engine, tuning, house, art);
    kits.countInstantiate = waves.medKits.pool;
    kits.timeLife = waves.medKits.timeLife;
    kits.chanceDropMedKit = waves.medKits.chance;
}

void PickupsBuilder::addMedKitButton(eng::Engine& engine, const PickupsTuning& tuning) {
    eng::GameObject* o = engine.find(controls::kButtonMedKit);
    eng::Button* button = o ? o->getComponent<eng::Button>() : nullptr;
    if (!button) return;
    auto& manager = o->addComponent<ManagerUseMedKit>();
    manager.buttonUseMedKit = button;
    manager.textCounterMedKit = engine.componentAt<eng::Text>(controls::kMedKitCounter);
    // The badge is the object that holds the counter's text. Without a text it stays unset, which
    // UpdateButton allows for.
    if (eng::Text* text = manager.textCounterMedKit.get())
        manager.goCounter = text->gameObject().parent();

    auto& kit = o->addComponent<StandartMedKit>();
    kit.recoverableHealth = tuning.standartMedKitHeals;
    kit.managerUseMedKit = &manager;
    // The effect is optional here: with no hero, or no such child under him, the kit is still
    // wired to the button. It is looked up just this once, so the hero has to be built before.
    if (eng::GameObject* player = engine.find(hero::kPlayer))
        if (eng::GameObject* effect = player->findChild(hero::kHillEffect))
            kit.hillEffect = effect->getComponent<HillEffect>();
    StandartMedKit* k = &kit;
    // The flag is read at each click, not now, so clicks can be turned off and on without touching
    // the subscription.
    button->onClick.subscribe(k, [k] {
        if (InterfaceController::clickAvailable) k->UseMedKit();
    });
    // Shown last, after the manager and the kit have their settings.
    o->setActive(true);
}

void PickupsBuilder::addToMenu(eng::Engine& engine, const PickupsTuning& tuning) {
    eng::GameObject* page = engine.find(menu::kMainMenu);
    if (!page) return;
    auto& field = page->addComponent<MedKitField>();
    field.textCounter =
        engine.componentAt<eng::Text>(std::string(menu::kMainMenu) + "/MedKits/Value");
    // The bonus looks for its manager on its own object when it starts, so both must go on this
    // page; without the manager the gift would not be offered.
    page->addComponent<ManagerBonuses>();
    auto& bonus = page->addComponent<FirstBonusMedKit>();
    // This name is the key in the saved list of bonuses: a changed name counts as a new bonus and
    // is granted again in saves that already had it.
    bonus.nameBonus = tuning.firstBonusMedKit.name;
    bonus.countMedKit = tuning.firstBonusMedKit.medKits;
}

}  // namespace vastyn
