// A level frame drawn as the player sees it: the game set up as `vastyn
// --headless --screenshot` sets it up (the software renderer at 1280 x 720,
// the real content and assets), the first level handed over by the menu's
// play button and live, its HUD up, and 50 zombies of the level's own
// template alive on the hero's floor, in view, hunting him (he takes no
// damage, so the run goes on). The pool the level fills is topped up with
// copies of the same template, as a bigger wave file would make it.
// - BM_DrawnLevelFrame: a whole frame (logic, physics, UI and drawing),
//   milliseconds (target at most 8).
// - BM_DrawnLevelDrawOnly: the drawing of that frame alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.hpp"
#include "hero/PlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/HouseMap.hpp"
#include "house/HouseMapLoader.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/PlatformStack.hpp"
#include "scenes/GameScenes.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieManager.hpp"
#include "zombies/ZombiePaths.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kZombies = 50;
const fs::path kContent = VASTYN_CONTENT_DIR;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "drawn_level_bench: %s\n", why.c_str());
    std::exit(1);
}

class Game {
public:
    Game() {
        char tmpl[] = "/tmp/vastyn-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        eng::Log::setEcho(false);
        eng::PlatformConfig pc;
        pc.headless = true;
        pc.width = 1280;
        pc.height = 720;
        pc.assetDir = VASTYN_ASSET_DIR;
        pc.stringsDir = kContent / "strings";
        pc.storage = true;
        pc.dataDir = dir_.string();
        platform_ = std::make_unique<eng::PlatformStack>(engine_, pc);
        vastyn::GameData::useStorage(*platform_->storage());
        vastyn::registerGameScenes(engine_, {kContent});
        engine_.loadSceneNow(vastyn::kMenuScene);
        frames(300);  // the menu's opening fade
        for (int i = 0; i < vastyn::GameData::levelsInfo.count(); ++i)
            vastyn::GameData::levelsInfo[i]->isFirstGame = false;
        std::string why;
        if (!vastyn::startLevel(engine_, 0, why, false)) fail(why);
        for (int i = 0; i < 600 && !live(); ++i) frames(1);
        if (!live()) fail("the first level did not come up");
        frames(60);  // the hero lands and the loading screen is gone
        populate();
        frames(120);  // every picture on screen uploaded, the hunt under way
    }
    ~Game() {
        platform_.reset();
        vastyn::GameData::resetState();
        fs::remove_all(dir_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(kFrame);
    }
    eng::Renderer& renderer() { return platform_->renderer(); }
    int alive() const { return manager_ ? manager_->activeCount() : 0; }

private:
    bool live() {
        if (engine_.activeScene().buildIndex() != vastyn::kLevelScene) return false;
        manager_ = engine_.componentAt<vastyn::ZombieManager>("LevelData");
        return manager_ && manager_->poolsReady() && engine_.find("_Player");
    }

    // 50 alive on the hero's floor, spread over what the camera shows of it.
    void populate() {
        eng::GameObject& hero = *engine_.find("_Player");
        hero.getComponent<vastyn::PlayerHealth>()->setDamageResist(true);
        const int platform = hero.getComponent<vastyn::PlayerInfo>()->currentPlatform;
        const eng::Vec3 at = hero.transform().position();

        std::vector<std::string> errors;
        const vastyn::HouseMap map =
            vastyn::HouseMapLoader::load(kContent / "houses/01_cottage.tmj", "", errors);
        const int storey = static_cast<int>(std::lround(at.y / vastyn::HouseMap::kStoreyHeight));
        const auto floor = std::find_if(map.floors.begin(), map.floors.end(), [&](const auto& f) {
            return f.storey == storey && f.rect.left <= at.x && at.x <= f.rect.right;
        });
        if (!errors.empty() || floor == map.floors.end()) fail("no floor under the hero");
        const auto* camera = engine_.componentAt<eng::Camera>("Main Camera");
        const float half = camera ? camera->orthographicSize() * 1280.0f / 720.0f : 10.0f;
        const float left = std::max(floor->rect.left + 1, at.x - half * 0.9f);
        const float right = std::min(floor->rect.right - 1, at.x + half * 0.9f);

        // The pool topped up from the level's own template.
        auto* waves = engine_.componentAt<vastyn::WaveController>("LevelData");
        if (!waves || waves->prefZombies.empty() || !waves->prefZombies[0])
            fail("the level has no zombie template");
        eng::GameObject* parent = engine_.find(vastyn::zombie::kZombies);
        auto& pool = manager_->listNotActiveZombies[0];
        while (static_cast<int>(pool.size()) + alive() < kZombies) {
            eng::GameObject& copy = engine_.instantiate(*waves->prefZombies[0], parent);
            auto* c = copy.getComponent<vastyn::IZombieController>();
            c->setNumberZombie(0);
            copy.setActive(false);
            manager_->AddNotActiveZombie(*c, 0);
        }
        for (int i = 0; alive() < kZombies && !pool.empty(); ++i) {
            vastyn::IZombieController* c = pool.front().get();
            manager_->RemoveNotActiveZombie(*c, 0);
            eng::GameObject& o = dynamic_cast<eng::Component*>(c)->gameObject();
            const float t = static_cast<float>(i % kZombies) / (kZombies - 1);
            o.transform().setPosition({left + (right - left) * t, floor->rect.bottom, 0});
            o.setActive(true);
            auto* body = o.getComponent<vastyn::Zombie>();
            body->setCurrentPlatform(platform);
            body->Live();
            c->ChoiceOfAction();
        }
        if (alive() < kZombies) fail("fewer than 50 zombies came alive");
    }

    eng::Engine engine_{[] {
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 1;
        return cfg;
    }()};
    fs::path dir_;
    std::unique_ptr<eng::PlatformStack> platform_;
    vastyn::ZombieManager* manager_ = nullptr;
};

Game& game() {
    static Game g;
    return g;
}

void report(benchmark::State& state, Game& g, long uploads) {
    const eng::RenderStats& s = g.renderer().stats();
    state.counters["alive"] = g.alive();
    state.counters["batches"] = s.batches;
    state.counters["quads"] = s.quads;
    state.counters["uploads_per_frame"] =
        benchmark::Counter(static_cast<double>(uploads), benchmark::Counter::kAvgIterations);
}

void BM_DrawnLevelFrame(benchmark::State& state) {
    Game& g = game();
    long uploads = 0;
    for (auto _ : state) {
        g.frames(1);
        uploads += g.renderer().stats().textureUploads;
    }
    report(state, g, uploads);
}
BENCHMARK(BM_DrawnLevelFrame)->Unit(benchmark::kMillisecond);

void BM_DrawnLevelDrawOnly(benchmark::State& state) {
    Game& g = game();
    long uploads = 0;
    for (auto _ : state) {
        g.renderer().draw();
        uploads += g.renderer().stats().textureUploads;
    }
    report(state, g, uploads);
}
BENCHMARK(BM_DrawnLevelDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
