#pragma once

// The hero as the level builds him, with his actions, his animation and a
// small set of test weapons carried by the real weapon manager, on a plain
// floor with real Box2D, the level's controls and the recording audio back
// end; one physics step per frame (0.02 s). Every frame has a name a test
// can read: "w<slot> idle 2", "legs run 5", "aim body".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WeaponStandIn.hpp"
#include "core/CameraController.hpp"
#include "core/Data.hpp"
#include "core/SoundsController.hpp"
#include "hero/HeroAnimationBuilder.hpp"
#include "hero/PlayerAnimation.hpp"
#include "hero/actions/ActionsFixture.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/RecordingBackend.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/BaseWeapon.hpp"
#include "weapons/IControllableHitting.hpp"
#include "weapons/IndicatorDispersion.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/PoolShootingLine.hpp"
#include "weapons/WeaponAutomatic.hpp"
#include "weapons/WeaponMelee.hpp"
#include "weapons/WeaponPistol.hpp"
#include "weapons/WeaponSG.hpp"
#include "weapons/WeaponShotgun.hpp"
#include "weapons/WeaponShotgunTier3.hpp"
#include "weapons/WeaponSniper.hpp"
#include "weapons/WeaponsBuilder.hpp"

namespace wtest {

using eng::Vec2;
using htest::Phase;

inline std::vector<eng::SpritePtr> frames(const std::string& name, int n) {
    std::vector<eng::SpritePtr> out;
    for (int i = 0; i < n; ++i) out.push_back(htest::namedSprite(name + " " + std::to_string(i)));
    return out;
}

using Type = vastyn::WeaponsContent::Type;

// A stand-in for whatever a shot can hit: a box on a layer shots hit,
// registered with the hit registry, that takes a set amount of a bullet's
// health and remembers each hit.
struct Target : eng::Behaviour<Target>, vastyn::IControllableHitting {
    struct Hit {
        int damage;
        Vec2 at, direction;
        uint64_t frame;
    };
    int absorb = 100;
    Vec2 size{0.5f, 2};
    std::vector<Hit> hits;
    int Hit(int damage, Vec2 posHit, Vec2 direction) override {
        hits.push_back({damage, posHit, direction, engine().time().frameCount()});
        return absorb;
    }
    Vec2 SizeCollider() const override { return size; }
    void DeathBookcase() override {}
};

// One test weapon. Limited ones start empty with their reserve, as in a level.
// Without a type it is the stand-in that spends nothing.
struct Kit {
    bool endless = false;
    int capacity = 30;
    int reserve = 90;
    int shotsPerMinute = 600;
    float reloadSeconds = 0.6f;  // 6 frames of 0.1 s
    int reloadFrames = 6;
    Vec2 positionShot{1, 0};
    std::optional<Type> type = std::nullopt;
    int damage = 34;
    int spread = 0;  // hundredths
    int healthBullet = 100;
    int shells = 6;
    float killingDistance = 5;
    bool elite = false;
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
        registry = &h->find("_Game")->addComponent<vastyn::ListElementsForHitting>();
        eng::GameObject& cam = h.make("Main Camera");
        cam.transform().setPosition({0, 2, -10});
        camera = &cam.addComponent<vastyn::CameraController>();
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
        vastyn::BaseWeapon& weapon = addType(t, s);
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
        weapon.UpgradeDamage(s.damage);
        weapon.UpgradeSpread(s.spread);
        weapon.setEliteStatus(s.elite);
        return t;
    }
    static vastyn::BaseWeapon& addType(eng::GameObject& t, const Kit& s) {
        if (!s.type) return t.addComponent<WeaponStandIn>();
        auto bullets = [&](auto& w) -> vastyn::BaseWeapon& {
            w.healthBullet = s.healthBullet;
            w.pushForce = 0.5f;
            return w;
        };
        auto pellets = [&](auto& w) -> vastyn::BaseWeapon& {
            w.countShells = s.shells;
            w.killingDistance = s.killingDistance;
            w.pushForce = 0.5f;
            return w;
        };
        switch (*s.type) {
            case Type::Pistol:
                return bullets(t.addComponent<vastyn::WeaponPistol>());
            case Type::SG:
                return bullets(t.addComponent<vastyn::WeaponSG>());
            case Type::Automatic:
                return bullets(t.addComponent<vastyn::WeaponAutomatic>());
            case Type::Sniper:
                return bullets(t.addComponent<vastyn::WeaponSniper>());
            case Type::Shotgun:
                return pellets(t.addComponent<vastyn::WeaponShotgun>());
            case Type::ShotgunTier3:
                return pellets(t.addComponent<vastyn::WeaponShotgunTier3>());
            case Type::Melee:
                break;
        }
        return t.addComponent<vastyn::WeaponMelee>();
    }

    // A target whose box (size) has its centre at `at`, on a layer shots hit;
    // registered unless told otherwise.
    Target& target(Vec2 at, Vec2 size = {0.5f, 2}, int absorb = 100, const std::string& tag = "",
                   bool registered = true) {
        eng::GameObject& o = h.make("Target");
        o.transform().setPosition({at.x, at.y, 0});
        o.setLayer(house.physicsLayers.wall);
        o.setTag(tag);
        auto& box = o.addComponent<eng::BoxCollider2D>(size);
        auto& t = o.addComponent<Target>();
        t.absorb = absorb;
        t.size = size;
        if (registered) registry->SetIControllHitting(box, t);
        return t;
    }
    // The tracers on show, as (from, to, width).
    struct Line {
        Vec2 a, b;
        float width;
    };
    std::vector<Line> tracers() {
        std::vector<Line> out;
        if (!pool()) return out;
        for (eng::LineRenderer* l :
             pool()->gameObject().getComponentsInChildren<eng::LineRenderer>(false))
            out.push_back({l->position(0).xy(), l->position(1).xy(), l->widthMultiplier()});
        return out;
    }
    vastyn::PoolShootingLine* pool() { return manager->poolShootingLine(); }
    // The muzzle and the aim as a shot reads them now.
    Vec2 muzzle() { return manager->shotPoint(); }
    Vec2 aimNow() { return manager->aim(); }
    // Aims along the unit vector u without firing, lets the aim settle on it,
    // then pulls on past the firing radius: the smoothed aim lies along u all the while.
    void fireAlong(Vec2 u, int settleFrames = 30) {
        touch(1, Phase::Down, kRight);
        touch(1, Phase::Move, kRight + u * 40);
        h.frames(settleFrames);
        touch(1, Phase::Move, kRight + u * 200);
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
        manager = &vastyn::buildWeaponSet(h.engine(), content, shooting);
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
    vastyn::ListElementsForHitting* registry = nullptr;
    vastyn::CameraController* camera = nullptr;
    vastyn::ShootingTuning shooting;
    vastyn::ManagerWeapons* manager = nullptr;
    vastyn::PlayerAnimation* animation = nullptr;
};

}  // namespace wtest
