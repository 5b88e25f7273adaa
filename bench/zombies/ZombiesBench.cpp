// Zombies hunting, on real Box2D and the real templates:
// - BM_HundredZombiesHunting: 100 standard zombies alive in a four-storey
//   house (09_factory) with its zombie manager, every one re-planning
//   whenever the hero changes floor (every 2 s, between all four): the time
//   per frame of logic and physics (target at most 2 ms) and the
//   allocations per frame once warm (target 0), counted over 20 s of the
//   hunt after the timed frames.
// - BM_AutoplayFirstLevel: the first level played by the scripted player
//   through the whole game, headless, from the menu to the victory: game
//   seconds per wall second (target at least 200).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCount.hpp"
#include "core/GameData.hpp"
#include "devtools/AutoPlayer.hpp"
#include "hero/HeroActionsBuilder.hpp"
#include "hero/HeroBuilder.hpp"
#include "hero/HeroTuning.hpp"
#include "hero/PlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMap.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseTuning.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/PlatformStack.hpp"
#include "scenes/GameScenes.hpp"
#include "zombies/ControllerStandartZombie.hpp"
#include "zombies/LevelReport.hpp"
#include "zombies/PoolsTuning.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieBuilder.hpp"
#include "zombies/ZombieManager.hpp"
#include "zombies/ZombiePaths.hpp"

namespace {

using eng::Vec2;
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kZombies = 100;
constexpr int kFramesPerFloor = 120;  // he changes floor every 2 s
constexpr int kWarmUpFrames = 150 * 60;
constexpr int kCountedFrames = 20 * 60;  // ten changes of floor
const fs::path kContent = VASTYN_CONTENT_DIR;

// The hunt: the house, the hero, the manager with a pool of 100, all of them
// out and alive, spread over the floors.
struct Hunt {
    Hunt() {
        eng::Log::setEcho(false);
        engine = std::make_unique<eng::Engine>();
        eng::Engine& e = *engine;
        house.applyLayers(eng::PhysicsWorld::install(e));
        eng::GameObject& game = e.createObject("_Game");
        game.addComponent<vastyn::ManagerPlatforms>();
        game.addComponent<vastyn::ManagerStairs>();
        e.createObject("DYNAMIC");
        e.createObject("Main Camera");
        std::vector<std::string> errors;
        zombies = vastyn::ZombiesContent::load(kContent / "zombies.json", "zombies.json", errors);
        vastyn::ZombieBuilder::addToLevel(e, *e.find("Main Camera"), zombies, {}, house, {});

        vastyn::HouseMap map;
        auto layout = vastyn::HouseLayoutBuilder::load(e, kContent / "houses/09_factory.tmj",
                                                       "houses/09_factory.tmj", house, errors);
        map = vastyn::HouseMapLoader::load(kContent / "houses/09_factory.tmj", "", errors);
        if (!layout || !errors.empty()) {
            std::fprintf(stderr, "zombies_bench: %s\n",
                         errors.empty() ? "no house" : errors[0].c_str());
            std::exit(1);
        }
        for (int s = 0; s < map.storeyCount(); ++s) {
            const auto& f = *std::find_if(map.floors.begin(), map.floors.end(),
                                          [s](const auto& fl) { return fl.storey == s; });
            floors.push_back({f.rect.left + 2, f.rect.right - 2, vastyn::HouseMap::storeyY(s)});
        }
        // With his health, which the zombies' attacks reach (he takes none of it).
        player = &vastyn::buildHero(e, vastyn::HeroTuning{}, house.physicsLayers,
                                    [&e](eng::GameObject& t) { vastyn::addHeroActions(e, t); });
        vastyn::WavesContent waves;
        waves.types = {"standard"};
        waves.pools = {kZombies};
        waves.colorSortingOrder = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        vastyn::ZombieBuilder::addWaves(e, *layout->prefLevelData, waves, zombies, house, {});
        eng::GameObject& level = e.instantiate(*layout->prefLevelData);
        level.setName("LevelData");
        info = player->getComponent<vastyn::PlayerInfo>();
        player->getComponent<vastyn::PlayerHealth>()->setDamageResist(true);
        manager = level.getComponent<vastyn::ZombieManager>();
        heroTo(0);
        for (int i = 0; i < kZombies + 10; ++i) e.frame(kFrame);  // pools and route tables
        if (manager->listNotActiveZombies.empty() ||
            manager->listNotActiveZombies[0].size() < static_cast<size_t>(kZombies)) {
            std::fprintf(stderr, "zombies_bench: the pool did not fill\n");
            std::exit(1);
        }

        // Out of the pool and alive, a few units apart on every floor.
        for (int i = 0; i < kZombies; ++i) {
            vastyn::IZombieController* c = manager->listNotActiveZombies[0].front().get();
            manager->RemoveNotActiveZombie(*c, 0);
            eng::GameObject& o = dynamic_cast<eng::Component*>(c)->gameObject();
            const Floor& f = floors[static_cast<size_t>(i) % floors.size()];
            const float t = static_cast<float>(i / floors.size()) /
                            static_cast<float>(kZombies / floors.size());
            o.transform().setPosition({f.left + (f.right - f.left) * t, f.y, 0});
            o.setActive(true);
            auto* body = o.getComponent<vastyn::Zombie>();
            body->setCurrentPlatform(static_cast<int>(static_cast<size_t>(i) % floors.size()));
            body->Live();
            c->ChoiceOfAction();
        }
    }

    struct Floor {
        float left, right, y;
    };
    // The hero on floor n, in its middle; everyone re-plans.
    void heroTo(int n) {
        const Floor& f = floors[static_cast<size_t>(n)];
        player->transform().setPosition({(f.left + f.right) / 2, f.y, 0});
        info->setCurrentPlatform(n);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (++frame % kFramesPerFloor == 0)
                heroTo(
                    static_cast<int>((frame / kFramesPerFloor) % static_cast<long>(floors.size())));
            engine->frame(kFrame);
        }
    }

    vastyn::HouseTuning house;
    vastyn::ZombiesContent zombies;
    std::unique_ptr<eng::Engine> engine;
    std::vector<Floor> floors;
    eng::GameObject* player = nullptr;
    vastyn::PlayerInfo* info = nullptr;
    vastyn::ZombieManager* manager = nullptr;
    long frame = 0;
};

void BM_HundredZombiesHunting(benchmark::State& state) {
    Hunt hunt;
    // Warm-up: every floor visited many times, and the sequences' pools grown
    // to the most that run at once (walks, chases, attacks, animations, climbs
    // over bookcases), which takes a couple of minutes of the hunt.
    hunt.frames(kWarmUpFrames);
    long long frames = 0;
    for (auto _ : state) {
        hunt.frames(kFramesPerFloor);
        frames += kFramesPerFloor;
    }
    // Allocations over frames of their own after the timed ones, where the
    // harness's bookkeeping between iterations is not in them.
    const bench::Allocations before = bench::allocationsSoFar();
    hunt.frames(kCountedFrames);
    const bench::Allocations after = bench::allocationsSoFar();
    const long news = after.news - before.news, mallocs = after.mallocs - before.mallocs;
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["news/frame"] = static_cast<double>(news) / kCountedFrames;
    state.counters["mallocs/frame"] = static_cast<double>(mallocs) / kCountedFrames;
    state.counters["alive"] = hunt.manager->activeCount();
}
BENCHMARK(BM_HundredZombiesHunting)->Unit(benchmark::kMillisecond);

// The whole game as `vastyn --headless --level 0 --autoplay` runs it.
void BM_AutoplayFirstLevel(benchmark::State& state) {
    const fs::path data =
        fs::temp_directory_path() / ("vastyn-bench-" + std::to_string(::getpid()));
    double gameSeconds = 0, wallSeconds = 0;
    std::string result;
    for (auto _ : state) {
        fs::remove_all(data);
        eng::EngineConfig cfg;
        cfg.seed = 1;
        cfg.headless = true;
        eng::Engine engine(cfg);
        eng::PlatformConfig pc;
        pc.headless = true;
        pc.assetDir = VASTYN_ASSET_DIR;
        pc.stringsDir = kContent / "strings";
        pc.storage = true;
        pc.dataDir = data.string();
        vastyn::AutoPlayer::install(engine);
        eng::PlatformStack platform(engine, pc);
        engine.removeSystem(&platform.renderer());
        vastyn::GameData::useStorage(*platform.storage());
        vastyn::registerGameScenes(engine, {kContent});
        engine.loadSceneNow(vastyn::kMenuScene);
        std::string why;
        if (!vastyn::startLevel(engine, 0, why, false)) {
            state.SkipWithError(why.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 40000 && !engine.quitRequested(); ++i) engine.frame(kFrame);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.time().time();
        const nlohmann::json level = vastyn::levelReport(engine);
        result = level.is_object() && level["result"].is_string() ? level["result"] : "none";
        vastyn::GameData::flushSaves();
    }
    fs::remove_all(data);
    state.counters["x real time"] = gameSeconds / wallSeconds;
    state.SetLabel(result);
}
BENCHMARK(BM_AutoplayFirstLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
