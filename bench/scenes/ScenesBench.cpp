// A level loaded as the game loads it: the platform as `vastyn --headless`
// sets it up, the real content and assets, the menu open; the level is handed
// over through "Data" as the play button does, its scene built from the
// templates made at launch, and its first frame run (the house copied in and
// the hero placed). Prints milliseconds per level load, for the first level
// and the last (the largest house).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/Data.hpp"
#include "core/DataEndGame.hpp"
#include "core/GameData.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/PlatformStack.hpp"
#include "scenes/GameScenes.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Game {
public:
    Game() {
        char tmpl[] = "/tmp/vastyn-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        eng::Log::setEcho(false);
        eng::PlatformConfig pc;
        pc.headless = true;
        pc.assetDir = VASTYN_ASSET_DIR;
        pc.stringsDir = std::filesystem::path(VASTYN_CONTENT_DIR) / "strings";
        pc.storage = true;
        pc.dataDir = dir_.string();
        platform_ = std::make_unique<eng::PlatformStack>(engine_, pc);
        // As the headless game: it simulates, and draws only for a screenshot.
        engine_.removeSystem(&platform_->renderer());
        vastyn::GameData::useStorage(*platform_->storage());
        vastyn::registerGameScenes(engine_, {VASTYN_CONTENT_DIR});
        engine_.loadSceneNow(vastyn::kMenuScene);
        frames(300);  // the menu's opening fade
    }
    ~Game() {
        platform_.reset();
        vastyn::GameData::resetState();
        std::filesystem::remove_all(dir_);
    }

    eng::Engine& engine() { return engine_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(kFrame);
    }
    // What the play button hands over, without the menu's fade.
    void choose(int level) {
        engine_.componentAt<vastyn::DataEndGame>("Data")->numberLevel = level;
        engine_.componentAt<vastyn::Data>("Data")->tutorial = false;
    }

private:
    eng::Engine engine_{[] {
        eng::EngineConfig cfg;
        cfg.headless = true;
        return cfg;
    }()};
    std::filesystem::path dir_;
    std::unique_ptr<eng::PlatformStack> platform_;
};

Game& game() {
    static Game g;
    return g;
}

void BM_LevelLoad(benchmark::State& state) {
    Game& g = game();
    g.choose(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.engine().loadSceneNow(vastyn::kLevelScene);
        g.frames(1);
        state.PauseTiming();
        g.engine().loadSceneNow(vastyn::kMenuScene);
        g.frames(1);
        state.ResumeTiming();
    }
}
// The first level and the last.
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
