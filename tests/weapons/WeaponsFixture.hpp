#pragma once

// The hero as the level builds him, with his actions, his animation and a
// small set of test weapons carried by the real weapon manager, on a plain
// floor with real Box2D, the level's controls and the recording audio back
// end; one physics step per frame (0.02 s). Every frame has a name a test
// can read: "w<slot> idle 2", "legs run 5", "aim body".
#include <memory>
#include <string>
#include <vector>

#include "core/Data.hpp"
#include "core/SoundsController.hpp"
#include "hero/HeroAnimationBuilder.hpp"
#include "hero/PlayerAnimation.hpp"
#include "hero/actions/ActionsFixture.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/RecordingBackend.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/BaseWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/WeaponsBuilder.hpp"
#include "WeaponStandIn.hpp"

namespace wtest {

using eng::Vec2;
using htest::Phase;

inline std::vector<eng::SpritePtr> frames(const std::string& name, int n) {
    std::vector<eng::SpritePtr> out;
    for (int i = 0; i < n; ++i) out.push_back(htest::namedSprite(name + " " + std::to_string(i)));
    return out;
}

// One test weapon. Limited ones start empty with their reserve, as in a level.
struct Kit {
    bool endless = false;
    int capacity = 30;
    int reserve = 90;
    int shotsPerMinute = 600;
    float reloadSeconds = 0.6f;  // 6 frames of 0.1 s
    int reloadFrames = 6;
    Vec2 positionShot{1, 0};
};

class WeaponsFixture : public atest::ActionsFixture {
protected:
    WeaponsFixture() {
        eng::GameObject& floor = h.make("Floor");
        floor.transform().setPosition({0, -0.25f, 0});
        floor.setLayer(house.physicsLayers.floorSlab);
        floor.addComponent<eng::BoxCollider2D>(Vec2{40, 0.5f});
        zombies = &h.make("LevelData").addComponent<atest::CountingZombies>();

        eng::GameObject& sounds = h.make("Sounds");
        sounds.createChild("General").addComponent<eng::AudioPlayer>();
        sounds.createChild("Music").addComponent<eng::AudioPlayer>();
        sounds.addComponent<vastyn::SoundsController>();
        audio = std::make_shared<eng::AudioSystem>(h.engine(), VASTYN_ASSET_DIR, false);
        h->setService<eng::AudioSystem>(audio);
        h->addSystem(audio.get());
        data = &h.make("Data").addComponent<vastyn::Data>();
    }
    ~WeaponsFixture() override { h->removeSystem(audio.get()); }

    // A weapon template for `slot` ("w<slot> ..." frames and sounds).
    eng::GameObject& weaponTemplate(int slot, const Kit& s) {
        const std::string w = "w" + std::to_string(slot);
        eng::GameObject& t = h->createTemplate("Test" + w);
        auto& m = t.addComponent<vastyn::Magazine>();
        m.endlessAmmo = s.endless;
        m.maxCountBullets = s.capacity;
        m.countBullets = s.reserve;
        auto& weapon = t.addComponent<WeaponStandIn>();
        weapon.intIdentifier = 100 + 10 * slot;
        weapon.spritesIdle = frames(w + " idle", 4);
        weapon.durationIdle = 0.8f;
        weapon.spritesRun = frames(w + " run", 8);
        weapon.durationRun = 0.64f;
        weapon.spritesAttack = frames(w + " attack", 3);
        weapon.UpgradeFireRate(s.shotsPerMinute);
        weapon.spritesReloadAmmo = frames(w + " reload", s.reloadFrames);
        weapon.durationReloadAmmo = s.reloadSeconds;
        weapon.delayPlayClipReload = 0.3f;
        weapon.positionShot = s.positionShot;
        weapon.clipShot = std::make_shared<eng::AudioClip>(w + " shot", 0.05);
        weapon.clipReload = std::make_shared<eng::AudioClip>(w + " reload", 0.2);
        return t;
    }

    // The hero at `at` carrying one weapon per kit, in slot order; the
    // weapon set made before the hero or after him.
    void arm(const std::vector<Kit>& kits, bool weaponsFirst = false, Vec2 at = {0, 0}) {
        for (size_t i = 0; i < kits.size(); ++i)
            data->prefabsWeapons.emplace_back(&weaponTemplate(static_cast<int>(i), kits[i]));
        if (weaponsFirst) makeWeaponSet();
        eng::GameObject& tpl = vastyn::buildHeroTemplate(h.engine(), tuning, {});
        vastyn::addHeroActions(h.engine(), tpl);
        vastyn::addHeroAnimation(h.engine(), tpl);
        vastyn::addHeroWeaponPoint(tpl);
        dressAnimation(*tpl.getComponent<vastyn::PlayerAnimation>());
        hero = &vastyn::buildHero(h.engine(), tuning, house);
        hero->transform().setPosition({at.x, at.y, 0});
        player = hero;
        if (!weaponsFirst) makeWeaponSet();
        build();
        controls.attack->managerWeapons = manager;
        body = hero->getComponent<vastyn::Player>();
        controller = hero->getComponent<vastyn::PlayerController>();
        info = hero->getComponent<vastyn::PlayerInfo>();
        action = hero->getComponent<vastyn::PlayerAction>();
        health = hero->getComponent<vastyn::PlayerHealth>();
        energy = hero->getComponent<vastyn::PlayerEnergy>();
        animation = hero->getComponent<vastyn::PlayerAnimation>();
        h.frame();
    }
    void makeWeaponSet() {
        vastyn::WeaponsContent content;
        content.clipSwitchWeapon = "switch";
        manager = &vastyn::buildWeaponSet(h.engine(), content);
        manager->clipSwitchWeapon = std::make_shared<eng::AudioClip>("switch", 0.1);
    }
    static void dressAnimation(vastyn::PlayerAnimation& a) {
        a.spriteLegsIdle = htest::namedSprite("legs idle");
        a.spritesLegsRun = frames("legs run", 8);
        a.durationRun = 0.64f;
        a.spriteStaticBody = htest::namedSprite("aim body");
        a.spriteSwitchWeapon = htest::namedSprite("switch pose");
        a.spritesJumpIntoThePit = frames("pit", 4);
        a.spritesEndJumpIntoThePit = htest::namedSprite("pit landing");
        a.spritesJumpOver = frames("jump over", 6);
        a.setDurationJumpOver(0.48f);
        a.spritesSomersault = frames("somersault", 8);
        a.setDurationSomersault(0.64f);
    }

    vastyn::BaseWeapon& weapon(int i) {
        return *dynamic_cast<vastyn::BaseWeapon*>(manager->GetNumberWeapon(i));
    }
    vastyn::Magazine& magazine(int i) { return *manager->GetNumberWeapon(i)->magazin(); }
    // Bullets in the magazine and in reserve, as "7/100".
    std::string bullets(int i) {
        return std::to_string(magazine(i).currentBulletsInMagazine()) + "/" +
               std::to_string(magazine(i).currentBullets());
    }
    void setBullets(int i, int inMagazine, int inReserve) {
        magazine(i).setCurrentBulletsInMagazine(inMagazine);
        magazine(i).setCurrentBullets(inReserve);
    }

    static std::string nameOf(const eng::SpriteRenderer* r) {
        return r && r->sprite() ? r->sprite()->name() : "none";
    }
    std::string bodyFrame() { return nameOf(animation->spriteRendererBody()); }
    std::string legsFrame() { return nameOf(animation->spriteRendererLegs()); }
    std::string weaponFrame() { return nameOf(animation->spriteRendererWeapon()); }
    eng::GameObject& hand() { return *hero->findChild("WeaponPoint"); }

    int played(const std::string& clip) { return audio->recording()->playCount(clip); }
    // Real seconds at which `clip` started, in order.
    std::vector<double> playedAt(const std::string& clip) {
        std::vector<double> out;
        for (const auto& e : audio->recording()->log())
            if (e.kind == eng::RecordingBackend::Entry::Kind::Play && e.clip == clip)
                out.push_back(e.time);
        return out;
    }

    // The attack joystick: a finger down on its half, then pulled past the
    // firing radius (or lifted).
    void aim() { touch(1, Phase::Down, kRight); }
    void fire() {
        if (!attack().aiming()) aim();
        touch(1, Phase::Move, kRight + Vec2{200, 0});
    }
    void stopAiming() { touch(1, Phase::Up, kRight + Vec2{200, 0}); }

    std::shared_ptr<eng::AudioSystem> audio;
    vastyn::Data* data = nullptr;
    vastyn::ManagerWeapons* manager = nullptr;
    vastyn::PlayerAnimation* animation = nullptr;
};

}  // namespace wtest
