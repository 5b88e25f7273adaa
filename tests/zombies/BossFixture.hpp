#pragma once

// The fat zombie and the boss as the level builds them from content/zombies.json,
// beside the hero, in a house from a small map, on real Box2D. The fat body is
// driven by the stand-in controller; the boss by his own. For his wave and
// presentation, the level's real waves, zombie manager and StartBoss, with the
// camera's follower and flight and the info panel his bar goes into.
#include <string>

#include "ZombieFixture.hpp"
#include "core/CameraController.hpp"
#include "core/MoveCameraUnscaledTime.hpp"
#include "house/Door.hpp"
#include "house/IStairs.hpp"
#include "platform/ui/Image.hpp"
#include "zombies/BossHit.hpp"
#include "zombies/ControllerZombieBossLevel5.hpp"
#include "zombies/FatZombie.hpp"
#include "zombies/StartBoss.hpp"
#include "zombies/UIBossHealthBarrController.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieBossLevel5.hpp"
#include "zombies/ZombieManager.hpp"

namespace ztest {

using Plan = vastyn::ControllerZombieBossLevel5::Plan;

// The stand-in frames, with the fat zombie's and the boss's sets in the counts
// the zombies atlas has.
inline vastyn::ZombieArt fatBossArt() {
    static const std::map<std::string, int> counts = {{"fat_walk", 8},
                                                      {"fat_death", 6},
                                                      {"fat_death_headshot", 6},
                                                      {"fat_death_fly", 4},
                                                      {"fat_death_fly_headshot", 4},
                                                      {"fat_death_climb", 4},
                                                      {"fat_death_climb_headshot", 4},
                                                      {"fat_attack", 10},
                                                      {"fat_roar", 6},
                                                      {"fat_dyspnea", 6},
                                                      {"fat_fall", 3},
                                                      {"fat_fly", 2},
                                                      {"fat_fall_climb", 6},
                                                      {"fat_bookcase", 6},
                                                      {"fat_head", 1},
                                                      {"fat_head_burst", 4},
                                                      {"boss_walk", 8},
                                                      {"boss_run", 8},
                                                      {"boss_dyspnea_start", 2},
                                                      {"boss_dyspnea", 4},
                                                      {"boss_death", 8}};
    vastyn::ZombieArt art = standInArt();
    const auto others = art.frames;
    art.frames = [others](const std::string& atlas, const std::string& set) {
        auto it = counts.find(set);
        if (it == counts.end()) return others(atlas, set);
        std::vector<eng::SpritePtr> out;
        for (int i = 0; i < it->second; ++i)
            out.push_back(htest::namedSprite(set + "_" + std::to_string(i)));
        return out;
    };
    return art;
}

class BossFixture : public ZombieFixture {
protected:
    BossFixture() {
        eng::GameObject* camera = h->find("Main Camera");
        follower = &camera->addComponent<vastyn::CameraController>();
        camera->addComponent<vastyn::MoveCameraUnscaledTime>();
        eng::GameObject* canvases = h->find("Canvases");
        infoPanel = &h.make("CanvasInfoPanel", canvases);
        pausePanel = &h.make("CanvasPause", canvases);
        pausePanel->setActive(false);
    }

    // Two storeys 1..39 between walls joined by a flight (8..16, entered on the
    // left) and a pit on the upper one (edge 30, landing at 28 below); an
    // ordinary door at 37 and the boss's gate at 6 on the ground floor, its
    // spawn point 4.5 out.
    static vtest::TiledMap twoStoreys(bool pit = true, bool stairs = true) {
        vtest::TiledMap m = flat();
        if (stairs) m.stairs(0, 8, 16, "left");
        if (pit)
            m.rect("Pit", 30, 32, kS, kS + 0.5,
                   {vtest::TiledMap::str("edge", "left"), vtest::TiledMap::num("landX", 28 * 32),
                    vtest::TiledMap::whole("toStorey", 0)});
        m.door(0, 37, 1);
        // Named as the waves file names it; flat() is 14 units high.
        m.raw(R"("name":"BossGate","type":"Door","x":192,"y":448,"width":0,"height":0,)"
              R"("point":true,"rotation":0,"visible":true,"properties":[)"
              R"({"name":"spawnOffset","type":"float","value":-144},)"
              R"({"name":"boss","type":"bool","value":true}])");
        return m;
    }

    const vastyn::ZombiesContent::Zombie& fatContent() const { return *content.find("fat"); }
    const vastyn::ZombiesContent::Zombie& bossContent() const { return *content.find("boss"); }

    // The fat body driven by the stand-in controller.
    eng::GameObject& fatTemplate() {
        eng::GameObject& t = vastyn::ZombieBuilder::buildBodyTemplate(
            h.engine(), fatContent(), house, fatBossArt(), "ZombieBody_fat");
        if (!t.getComponent<FakeController>()) t.addComponent<FakeController>();
        return t;
    }
    vastyn::FatZombie& spawnFat(Vec2 at, float facing = 1, bool live = true) {
        eng::GameObject& z =
            h->instantiate(fatTemplate(), h->find(vastyn::zombie::kZombies), {at.x, at.y, 0});
        z.transform().setEulerAngles({0, facing > 0 ? 0.0f : 180.0f, 0});
        auto* body = z.getComponent<vastyn::FatZombie>();
        body->Move({facing, 0}, 0);
        if (live) body->Live();
        return *body;
    }

    // The boss as the level builds him, his own controller and all.
    eng::GameObject& bossTemplate(const vastyn::ZombiesContent::Zombie* boss = nullptr) {
        return vastyn::ZombieBuilder::buildTemplate(h.engine(), boss ? *boss : bossContent(), house,
                                                    fatBossArt());
    }
    // The boss alive at `at`, counted on `floor`, not presented (no StartBoss in
    // the level), settled on his feet and with nothing chosen yet.
    vastyn::ZombieBossLevel5& spawnBoss(Vec2 at, int floor) {
        eng::GameObject& o =
            h->instantiate(bossTemplate(), h->find(vastyn::zombie::kZombies), {at.x, at.y, 0});
        auto* body = o.getComponent<vastyn::ZombieBossLevel5>();
        body->setCurrentPlatform(floor);
        body->Live();
        h.frames(10);  // settled on its feet
        return *body;
    }
    static vastyn::ControllerZombieBossLevel5& brain(vastyn::ZombieBossLevel5& b) {
        return *b.zombieController();
    }
    static vastyn::ZombieHealth& bossHealth(vastyn::ZombieBossLevel5& b) {
        return *b.goHealth()->getComponent<vastyn::ZombieHealth>();
    }
    static vastyn::BossHit& bossArea(vastyn::ZombieBossLevel5& b, const char* name) {
        return *b.goHealth()->findChild(name)->getComponent<vastyn::BossHit>();
    }

    // The hero where he stands, counted on `floor`, off stairs.
    void heroAt(Vec2 at, int floor) {
        hero->transform().setPosition({at.x, at.y, 0});
        info->currentPlatform = floor;
        info->onStairs = false;
    }

    // The level with its waves: `waves` waves of one standard zombie each (type
    // 1; type 0 is left to the boss), and the boss on the last, `delay` s into
    // it, through the gate; the hero at heroAt.
    void buildBossLevel(Vec2 at, int waves = 1, float delay = 3) {
        vastyn::WavesContent w;
        w.types = {"standard", "standard"};
        w.pools = {1, 1};
        w.colorSortingOrder = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        for (int i = 0; i < waves; ++i) w.waves.push_back({{{1, 1, 0, 0}}, 0});
        w.boss = vastyn::WavesContent::Boss{"boss", waves - 1, "BossGate", delay};
        const vastyn::ZombieArt art = fatBossArt();
        buildLevel(twoStoreys(), at, 8, 24, [&](eng::GameObject& layout) {
            vastyn::ZombieBuilder::addWaves(h.engine(), layout, w, content, house, art);
            auto* boss = layout.getComponent<vastyn::StartBoss>();
            boss->prefUiBossHealthBarr = &barTemplate();
            boss->clipPresentation = std::make_shared<eng::AudioClip>("presentation", 2.0);
            boss->clipMusicBoss = std::make_shared<eng::AudioClip>("music_boss", 30.0);
        });
        start = level->getComponent<vastyn::StartBoss>();
        waveController = level->getComponent<vastyn::WaveController>();
        zombieManager = level->getComponent<vastyn::ZombieManager>();
        h.runUntil([&] { return zombieManager->poolsReady(); }, 50);
        bar = start->uiBossHealthBarrController();
    }
    // The bar: a filling image and its frame.
    eng::GameObject& barTemplate() {
        if (eng::GameObject* t = h->findTemplate("TestBossBar")) return *t;
        eng::GameObject& t = h->createTemplate("TestBossBar");
        auto& c = t.addComponent<vastyn::UIBossHealthBarrController>();
        c.imageHealthBarr = &t.createChild("Bar").addComponent<eng::Image>();
        c.imageField = &t.createChild("Field").addComponent<eng::Image>();
        return t;
    }
    vastyn::ZombieBossLevel5* boss() const { return start ? start->boss() : nullptr; }
    // Runs until the boss is alive and shown, and his presentation is over.
    bool untilFighting() {
        return h.runUntil([&] { return boss() && boss()->alive() && !start->presentation(); },
                          3000);
    }
    double realNow() { return h->time().unscaledTime(); }
    using ZombieFixture::shown;
    static std::string shown(vastyn::BaseZombie& z) { return shown(z.spriteRenderer()); }

    vastyn::CameraController* follower = nullptr;
    eng::GameObject* infoPanel = nullptr;
    eng::GameObject* pausePanel = nullptr;
    vastyn::StartBoss* start = nullptr;
    vastyn::WaveController* waveController = nullptr;
    vastyn::ZombieManager* zombieManager = nullptr;
    vastyn::UIBossHealthBarrController* bar = nullptr;
};

}  // namespace ztest
