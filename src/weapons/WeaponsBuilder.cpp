#include "weapons/WeaponsBuilder.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/NamedFrames.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/render/AssetError.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/SpritePlayerWeapon.hpp"
#include "weapons/WeaponStandIn.hpp"

namespace vastyn {
namespace {

eng::AudioClipPtr clip(eng::Engine& engine, const std::string& name, const std::string& user) {
    if (name.empty()) return nullptr;
    if (auto* audio = engine.service<eng::AudioSystem>()) try {
            return audio->clip(name);
        } catch (const eng::AssetError& e) {
            eng::Log::line(user + " plays '" + name + "' as silence: " + e.what());
        }
    return std::make_shared<eng::AudioClip>(name, 0.0);
}

eng::GameObject& buildTemplate(eng::Engine& engine, const WeaponsContent::Weapon& w) {
    eng::GameObject& t = engine.createTemplate(weaponTemplateName(w.id));
    const std::string user = "Weapon " + std::to_string(w.id);
    auto& magazine = t.addComponent<Magazine>();
    magazine.spriteAmmo = namedSprite(engine, w.ammo, user);
    magazine.countBullets = w.reserve;
    magazine.endlessAmmo = w.endless;
    magazine.minDropAmmo = w.dropMin;
    magazine.maxDropAmmo = w.dropMax;

    auto& weapon = t.addComponent<WeaponStandIn>();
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
        eng::GameObject* t = engine.findTemplate(weaponTemplateName(w.id));
        out.push_back(t ? t : &buildTemplate(engine, w));
    }
    return out;
}

std::vector<eng::Ref<eng::GameObject>> defaultWeaponTemplates(eng::Engine& engine,
                                                              const WeaponsContent& content) {
    buildWeaponTemplates(engine, content);
    std::vector<eng::Ref<eng::GameObject>> out;
    for (const WeaponsContent::Weapon* w : content.defaultSet())
        out.emplace_back(engine.findTemplate(weaponTemplateName(w->id)));
    return out;
}

ManagerWeapons& buildWeaponSet(eng::Engine& engine, const WeaponsContent& content) {
    eng::GameObject* root = engine.find("STATIC");
    if (!root) root = &engine.createObject("STATIC");
    eng::GameObject* group = root->findChild("Player");
    if (!group) group = &engine.createObject("Player", root);
    eng::GameObject& set = engine.createObject("Weapon", group);
    auto& manager = set.addComponent<ManagerWeapons>();
    manager.clipSwitchWeapon = clip(engine, content.clipSwitchWeapon, "The weapon switch");
    return manager;
}

void addHeroWeaponPoint(eng::GameObject& player) {
    if (eng::GameObject* hand = player.findChild(hero::kWeaponPoint))
        if (!hand->getComponent<SpritePlayerWeapon>()) hand->addComponent<SpritePlayerWeapon>();
}

}  // namespace vastyn
