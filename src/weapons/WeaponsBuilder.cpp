/*
 * Turns the parsed weapon catalogue into engine templates and puts together the scene objects that
 * weapons need in a level. buildWeaponTemplates makes a template per catalogue entry, with addType
 * picking the component class and buildTemplate filling in the shared settings;
 * defaultWeaponTemplates builds on it. buildWeaponSet creates the manager's object and adds the
 * tracer pool and spread indicator where they are absent. Most objects and templates are looked up
 * by name before being created, so the names used here are what keeps them from being made twice.
 */
#include "weapons/WeaponsBuilder.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/NamedFrames.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/IndicatorDispersion.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/PoolShootingLine.hpp"
#include "weapons/ShootingLineController.hpp"
#include "weapons/SpritePlayerWeapon.hpp"
#include "weapons/WeaponAutomatic.hpp"
#include "weapons/WeaponMelee.hpp"
#include "weapons/WeaponPistol.hpp"
#include "weapons/WeaponSG.hpp"
#include "weapons/WeaponShotgun.hpp"
#include "weapons/WeaponShotgunTier3.hpp"
#include "weapons/WeaponSniper.hpp"

namespace vastyn {
namespace {

// An empty name gives null. A clip that fails to load is logged and replaced by a clip made from
// the name alone, and the same replacement is returned, without a log line, when there is no audio
// service. Exceptions other than AssetError pass through to the caller.
eng::AudioClipPtr clip(eng::Engine& engine, const std::string& name, const std::string& user) {
    if (name.empty()) return nullptr;
    if (auto* audio = engine.service<eng::AudioSystem>()) try {
            return audio->clip(name);
        } catch (const eng::AssetError& e) {
            eng::Log::line(user + " plays '" + name + "' as silence: " + e.what());
        }
    return std::make_shared<eng::AudioClip>(name, 0.0);
}

// Tracers and the spread marks over the hero and his weapon.
constexpr int kOrderTracer = 45;
constexpr int kOrderIndicator = 46;

// T is only required to have healthBullet and pushForce members; the weapon classes declare these
// separately, so a template sets them where a BaseWeapon reference could not.
template <class T>
T& bullets(eng::GameObject& t, const WeaponsContent::Weapon& w) {
    auto& weapon = t.addComponent<T>();
    weapon.healthBullet = w.healthBullet;
    weapon.pushForce = w.pushForce;
    return weapon;
}

// The counterpart for the shotguns. WeaponShotgunTier3 fits as well because it inherits the three
// fields from WeaponShotgun.
template <class T>
T& pellets(eng::GameObject& t, const WeaponsContent::Weapon& w) {
    auto& weapon = t.addComponent<T>();
    weapon.pushForce = w.pushForce;
    weapon.countShells = w.shells;
    weapon.killingDistance = w.killingDistance;
    return weapon;
}

// The switch has no default, which lets a compiler warn when a new type is not handled. Melee
// leaves the switch for the final return and takes neither bullet nor pellet settings.
BaseWeapon& addType(eng::GameObject& t, const WeaponsContent::Weapon& w) {
    using Type = WeaponsContent::Type;
    switch (w.type) {
        case Type::Pistol:
            return bullets<WeaponPistol>(t, w);
        case Type::SG:
            return bullets<WeaponSG>(t, w);
        case Type::Automatic:
            return bullets<WeaponAutomatic>(t, w);
        case Type::Sniper:
            return bullets<WeaponSniper>(t, w);
        case Type::Shotgun:
            return pellets<WeaponShotgun>(t, w);
        case Type::ShotgunTier3:
            return pellets<WeaponShotgunTier3>(t, w);
        case Type::Melee:
            break;
    }
    return t.addComponent<WeaponMelee>();
}

eng::GameObject& buildTemplate(eng::Engine& engine, const WeaponsContent::Weapon& w) {
    eng::GameObject& t = engine.createTemplate(weaponTemplateName(w.id));
    // Names the weapon in the log line written when one of its sounds cannot be loaded.
    const std::string user = "Weapon " + std::to_string(w.id);
    auto& magazine = t.addComponent<Magazine>();
    magazine.spriteAmmo = namedSprite(engine, w.ammo, user);
    magazine.countBullets = w.reserve;
    magazine.endlessAmmo = w.endless;
    magazine.minDropAmmo = w.dropMin;
    magazine.maxDropAmmo = w.dropMax;

    BaseWeapon& weapon = addType(t, w);
    weapon.intIdentifier = w.id;
    weapon.positionShot = w.positionShot;
    weapon.spritesIdle = namedFrames(engine, w.idle, user);
    weapon.durationIdle = w.idleDuration;
    weapon.spritesRun = namedFrames(engine, w.run, user);
    weapon.durationRun = w.runDuration;
    weapon.spritesAttack = namedFrames(engine, w.attack, user);
    weapon.spritesReloadAmmo = namedFrames(engine, w.reloadFrames, user);
    weapon.durationReloadAmmo = w.reloadDuration;
    weapon.delayPlayClipReload = w.reloadClipDelay;
    weapon.clipShot = clip(engine, w.clipShot, user);
    weapon.clipReload = clip(engine, w.clipReload, user);
    // The four stats go in as the workshop's upgrades would put them.
    weapon.UpgradeDamage(w.stats[0]);
    // The indexes follow the order that readStats checks: damage, shots per minute, spread in
    // hundredths, magazine.
    weapon.UpgradeFireRate(w.stats[1]);
    weapon.UpgradeSpread(w.stats[2]);
    weapon.UpgradeMagazin(w.stats[3]);
    return t;
}

}  // namespace

std::string weaponTemplateName(int id) {
    return "Weapon" + std::to_string(id);
}

std::vector<eng::GameObject*> buildWeaponTemplates(eng::Engine& engine,
                                                   const WeaponsContent& content) {
    std::vector<eng::GameObject*> out;
    for (const WeaponsContent::Weapon& w : content.weapons) {
        // The name, and so the id, is the only thing compared. If weapon 7 already has a template,
        // an entry 7 with other stats gets the old template back unchanged.
        eng::GameObject* t = engine.findTemplate(weaponTemplateName(w.id));
        out.push_back(t ? t : &buildTemplate(engine, w));
    }
    return out;
}

std::vector<eng::Ref<eng::GameObject>> defaultWeaponTemplates(eng::Engine& engine,
                                                              const WeaponsContent& content) {
    // Run for its effect: afterwards each weapon of the default set has a template for
    // findTemplate to return below.
    buildWeaponTemplates(engine, content);
    std::vector<eng::Ref<eng::GameObject>> out;
    for (const WeaponsContent::Weapon* w : content.defaultSet())
        out.emplace_back(engine.findTemplate(weaponTemplateName(w->id)));
    return out;
}

eng::GameObject& rootObject(eng::Engine& engine, const char* name) {
    if (eng::GameObject* o = engine.find(name)) return *o;
    return engine.createObject(name);
}

eng::GameObject& child(eng::Engine& engine, eng::GameObject& parent, const char* name) {
    if (eng::GameObject* o = parent.findChild(name)) return *o;
    return engine.createObject(name, &parent);
}

eng::GameObject& tracerTemplate(eng::Engine& engine, const ShootingTuning& tuning) {
    // As with the weapons, the first tuning wins; a later call with another width or duration gets
    // the template already made.
    if (eng::GameObject* t = engine.findTemplate("ShootingLine")) return *t;
    eng::GameObject& t = engine.createTemplate("ShootingLine");
    auto& renderer = t.addComponent<eng::LineRenderer>();
    renderer.setSortingOrder(kOrderTracer);
    renderer.setWidth(tuning.tracerWidth);
    auto& line = t.addComponent<ShootingLineController>();
    line.textures = namedFrames(engine, tuning.tracerTextures, "The tracer");
    line.duratuinAnimation = tuning.tracerDuration;
    return t;
}

ManagerWeapons& buildWeaponSet(eng::Engine& engine, const WeaponsContent& content,
                               const ShootingTuning& shooting) {
    eng::GameObject& root = rootObject(engine, "STATIC");
    // The "Weapon" object is requested anew on each call, without the lookup used for its parents,
    // so call this once per level.
    eng::GameObject& set = engine.createObject("Weapon", &child(engine, root, "Player"));
    auto& manager = set.addComponent<ManagerWeapons>();
    manager.clipSwitchWeapon = clip(engine, content.clipSwitchWeapon, "The weapon switch");
    manager.enemyLayer = shooting.enemyLayerMask();

    // The pool sits on the shared root, so it may be there from an earlier call; a second one must
    // not be added.
    if (!root.getComponent<PoolShootingLine>()) {
        auto& pool = root.addComponent<PoolShootingLine>();
        pool.prefShootingLine = &tracerTemplate(engine, shooting);
        pool.countShootingLine = shooting.countShootingLine;
    }

    // The hero's builder may have made the object already, empty.
    eng::GameObject& dynamic = rootObject(engine, "DYNAMIC");
    eng::GameObject& indicator =
        child(engine, child(engine, dynamic, "Player"), "IndicatorDispersion");
    // The component goes on last and so stands for a finished indicator. Without this test a
    // second call would find Ind0 and Ind1 and add another renderer to each.
    if (!indicator.getComponent<IndicatorDispersion>()) {
        const eng::SpritePtr mark =
            namedSprite(engine, shooting.indicatorMark, "The spread indicator");
        for (const char* name : {"Ind0", "Ind1"})
            child(engine, indicator, name)
                .addComponent<eng::SpriteRenderer>(mark)
                .setSortingOrder(kOrderIndicator);
        indicator.addComponent<IndicatorDispersion>();
    }
    return manager;
}

void addHeroWeaponPoint(eng::GameObject& player) {
    // A hero without the weapon point is left as he is, and a hand that already has the component
    // keeps it, so repeated calls add nothing.
    if (eng::GameObject* hand = player.findChild(hero::kWeaponPoint))
        if (!hand->getComponent<SpritePlayerWeapon>()) hand->addComponent<SpritePlayerWeapon>();
}

}  // namespace vastyn
