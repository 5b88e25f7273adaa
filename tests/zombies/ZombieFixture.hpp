#pragma once

// Zombies as the level builds them, from content/zombies.json, beside the
// hero with his moves and controls, in a house from a small map, on real
// Box2D, one physics step per frame. The manager and the controller of the
// later waves are stand-ins that record what the bodies tell them; the art is
// stand-in frames in the counts the zombies atlas has.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SoundsController.hpp"
#include "hero/actions/ActionsFixture.hpp"
#include "house/TiledFixture.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/RecordingBackend.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "zombies/EffectHitController.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/IZombieManager.hpp"
#include "zombies/ListZombieHead.hpp"
#include "zombies/PoolsTuning.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieAnimation.hpp"
#include "zombies/ZombieBuilder.hpp"
#include "zombies/ZombieHead.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombieHit.hpp"
#include "zombies/ZombiePaths.hpp"

namespace ztest {

using eng::Vec2;
constexpr float kS = vastyn::HouseMap::kStoreyHeight;

// The zombie manager as the bodies meet it. `log` reads "death headshot pooled ...".
struct FakeManager : eng::Behaviour<FakeManager>, vastyn::IZombieManager {
    eng::Ref<vastyn::SoundsController> sounds;
    float coeff = 1;
    std::vector<eng::Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<vastyn::IZombieController*> active, pooled;
    std::vector<vastyn::BaseZombie*> deaths, headshots;
    std::string log;

    vastyn::SoundsController* soundsController() const override { return sounds.get(); }
    float coeffXpPerKill() const override { return coeff; }
    const std::vector<eng::Color>& colorSortingOrder() const override { return colors; }
    void AddActiveZombie(vastyn::IZombieController& z, int) override { active.push_back(&z); }
    void RemoveActiveZombie(vastyn::IZombieController& z, int) override { std::erase(active, &z); }
    void AddNotActiveZombie(vastyn::IZombieController& z, int) override {
        pooled.push_back(&z);
        log += "pooled ";
    }
    void DeathZombie(vastyn::BaseZombie& z) override {
        deaths.push_back(&z);
        log += "death ";
    }
    void ZombieHeadshot(vastyn::BaseZombie& z) override {
        headshots.push_back(&z);
        log += "headshot ";
    }
};

// The controller as the body calls it back.
struct FakeController : eng::Behaviour<FakeController>, vastyn::IZombieController {
    int number = 0;
    int choices = 0;
    int numberZombie() const override { return number; }
    void setNumberZombie(int value) override { number = value; }
    void StartActivateZombie(vastyn::Door&) override {}
    void ChoiceOfAction() override { ++choices; }
};

// Frames named after their set, in the counts the zombies and fx atlases have.
inline vastyn::ZombieArt standInArt() {
    static const std::map<std::string, int> counts = {
        {"zombie_walk", 8},        {"zombie_hit", 3},
        {"zombie_death", 6},       {"zombie_death_headshot", 6},
        {"zombie_death_fly", 4},   {"zombie_death_fly_headshot", 4},
        {"zombie_death_climb", 4}, {"zombie_death_climb_headshot", 4},
        {"zombie_attack", 6},      {"zombie_fall", 3},
        {"zombie_fly", 2},         {"zombie_fall_climb", 6},
        {"zombie_bookcase", 6},    {"zombie_head", 1},
        {"zombie_head_burst", 4},  {"fx_blood", 3},
        {"fx_hit_ground", 3}};
    vastyn::ZombieArt art;
    art.frames = [](const std::string&, const std::string& set) {
        std::vector<eng::SpritePtr> out;
        auto it = counts.find(set);
        for (int i = 0; it != counts.end() && i < it->second; ++i)
            out.push_back(htest::namedSprite(set + "_" + std::to_string(i)));
        return out;
    };
    art.clip = [](const std::string& name) { return std::make_shared<eng::AudioClip>(name, 0.5); };
    return art;
}

class ZombieFixture : public atest::ActionsFixture {
protected:
    ZombieFixture() {
        eng::Engine& e = h.engine();
        std::vector<std::string> errors;
        content = vastyn::ZombiesContent::load(std::string(VASTYN_CONTENT_DIR) + "/zombies.json",
                                               "zombies.json", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        audio = &e.setService(std::make_shared<eng::AudioSystem>(e, "/nonexistent", false));
        e.addSystem(audio);
        eng::GameObject& soundsObject = h.make("Sounds");
        soundsObject.createChild("General").addComponent<eng::AudioPlayer>();
        soundsObject.createChild("Music").addComponent<eng::AudioPlayer>();
        sounds = &soundsObject.addComponent<vastyn::SoundsController>();
        hits = &e.find("_Game")->addComponent<vastyn::ListElementsForHitting>();
        h.make("DYNAMIC");
    }

    // The level's pools with `heads` heads and `effects` hit effects, a house
    // from `map` and the hero at `heroAt` (the hero comes first, as in a level).
    // `dress` may add to the layout's template before it is copied into the level.
    void buildLevel(const vtest::TiledMap& map, Vec2 heroAt, int heads = 8, int effects = 24,
                    const std::function<void(eng::GameObject&)>& dress = {}) {
        pools.heads = heads;
        pools.hitEffects = effects;
        std::vector<std::string> errors;
        vastyn::HouseMap parsed =
            vastyn::HouseMapLoader::parse(map.text(), "houses/test.tmj", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        buildLevel(parsed, heroAt, dress);
    }
    // The same with a house map already read (a shipped one, say) and the
    // pool sizes of `pools`.
    void buildLevel(const vastyn::HouseMap& parsed, Vec2 heroAt,
                    const std::function<void(eng::GameObject&)>& dress = {}) {
        vastyn::ZombieBuilder::addToLevel(h.engine(), *h->find("Main Camera"), content, pools,
                                          house, standInArt());
        headPool = h->componentAt<vastyn::ListZombieHead>(vastyn::zombie::kZombies);
        effectsPool = h->componentAt<vastyn::EffectHitController>("Main Camera");
        buildHero(heroAt);
        this->map = parsed;
        vastyn::HouseLayout layout =
            vastyn::HouseLayoutBuilder::build(h.engine(), this->map, house);
        if (dress) dress(*layout.prefLevelData);
        placeHouse(layout);
        manager = &level->addComponent<FakeManager>();
        manager->sounds = sounds;
        h.frames(2);
    }

    // A floor 1..39 between walls, a storey above it, and whatever the test adds.
    static vtest::TiledMap flat() {
        vtest::TiledMap m(40, 14);
        m.floor(0, 1, 39);
        m.floor(1, 1, 39);
        m.wall(0, 1, 0, 2 * kS);
        m.wall(39, 40, 0, 2 * kS);
        return m;
    }

    // The standard body driven by the stand-in controller.
    eng::GameObject& zombieTemplate() {
        eng::GameObject& t = vastyn::ZombieBuilder::buildBodyTemplate(
            h.engine(), *content.find("standard"), house, standInArt(), "ZombieBody_standard");
        if (!t.getComponent<FakeController>()) t.addComponent<FakeController>();
        return t;
    }
    // A standard zombie standing at `at`, facing `facing`, alive (Live) unless told.
    vastyn::Zombie& spawn(Vec2 at, float facing = 1, bool live = true) {
        eng::GameObject& z =
            h->instantiate(zombieTemplate(), h->find(vastyn::zombie::kZombies), {at.x, at.y, 0});
        z.transform().setEulerAngles({0, facing > 0 ? 0.0f : 180.0f, 0});
        auto* body = z.getComponent<vastyn::Zombie>();
        // The controller faces a zombie as it places it; the body learns it on its first move.
        body->Move({facing, 0}, 0);
        if (live) body->Live();
        return *body;
    }

    static vastyn::ZombieHealth& hp(vastyn::Zombie& z) {
        return *z.goHealth()->getComponent<vastyn::ZombieHealth>();
    }
    static vastyn::ZombieHit& area(vastyn::Zombie& z, const char* name) {
        return *z.goHealth()->findChild(name)->getComponent<vastyn::ZombieHit>();
    }
    static FakeController& controller(vastyn::Zombie& z) {
        return *z.gameObject().getComponent<FakeController>();
    }
    static std::string shown(const eng::SpriteRenderer* r) {
        return r && r->sprite() ? r->sprite()->name() : "none";
    }
    static std::string shown(vastyn::Zombie& z) { return shown(z.spriteRenderer()); }
    eng::RecordingBackend& recorded() { return *audio->recording(); }

    // A ray as the shooter casts it: the first collider on the shots' layers
    // (slabs, walls, scenery, hit areas), hit through the registry. What it
    // took of the shot, or -1 when it hit nothing registered.
    int shoot(Vec2 from, Vec2 dir, int damage) {
        const auto& l = house.physicsLayers;
        const uint32_t mask =
            eng::PhysicsWorld::layerBit(l.floorSlab) | eng::PhysicsWorld::layerBit(l.wall) |
            eng::PhysicsWorld::layerBit(l.scenery) | eng::PhysicsWorld::layerBit(l.zombieHit);
        auto hit = h->service<eng::PhysicsWorld>()->raycast(from, dir.normalized(), 100, mask);
        if (!hit) return -1;
        vastyn::IControllableHitting* element = hits->GetIControllHitting(*hit->collider);
        return element ? element->Hit(damage, hit->point, dir.normalized()) : -1;
    }

    double now() { return h->time().time(); }
    // Runs frames for `seconds` of game time.
    void run(double seconds) { h.frames(static_cast<int>(seconds / h.frameDelta() + 0.5)); }

    vastyn::ZombiesContent content;
    eng::AudioSystem* audio = nullptr;
    vastyn::SoundsController* sounds = nullptr;
    vastyn::ListElementsForHitting* hits = nullptr;
    vastyn::ListZombieHead* headPool = nullptr;
    vastyn::EffectHitController* effectsPool = nullptr;
    FakeManager* manager = nullptr;
    vastyn::PoolsTuning pools;
};

}  // namespace ztest
