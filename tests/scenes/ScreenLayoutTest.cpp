#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.hpp"
#include "core/DataEndGame.hpp"
#include "core/EndGameController.hpp"
#include "core/GameData.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/PlatformStack.hpp"
#include "platform/ui/LayoutCheck.hpp"
#include "scenes/GameScenes.hpp"

namespace vtest {
namespace {

// The least gap between two texts or controls, in reference units: about a
// millimetre on a phone, so neighbours never read as one.
constexpr float kClearance = 12;

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"18x9", 1440, 720}, {"4x3", 960, 720}};
constexpr const char* kLanguages[] = {"EN", "RU"};

// Every screen the game has, drawn headless at a phone's and a monitor's
// shapes in each language, with the real fonts: nothing visible lies on
// anything else or off the screen.
class EveryScreenLayout : public ::testing::TestWithParam<std::tuple<Shape, const char*>> {
protected:
    EveryScreenLayout() {
        vastyn::GameData::resetState();
        vastyn::GameData::useDataDirectory(data.path());
        eng::PlatformConfig c;
        c.headless = true;
        c.width = std::get<0>(GetParam()).width;
        c.height = std::get<0>(GetParam()).height;
        c.assetDir = VASTYN_ASSET_DIR;
        c.stringsDir = std::filesystem::path(VASTYN_CONTENT_DIR) / "strings";
        c.simulatedAds = false;
        stack = std::make_unique<eng::PlatformStack>(h.engine(), c);
        stack->strings().setLanguage(std::get<1>(GetParam()));
        vastyn::registerGameScenes(h.engine(), {VASTYN_CONTENT_DIR});
    }
    ~EveryScreenLayout() override { vastyn::GameData::resetState(); }

    void expectLaidOut(const std::string& path) {
        eng::GameObject* root = h->find(path);
        ASSERT_NE(root, nullptr) << path;
        stack->ui().layout();
        std::vector<std::string> problems = eng::LayoutCheck::check(*root, kClearance);
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << path << ":" << all;
    }

    TempDir data;
    Harness h;
    std::unique_ptr<eng::PlatformStack> stack;
};

TEST_P(EveryScreenLayout, NothingVisibleOverlapsOrLeavesTheScreen) {
    h->loadSceneNow(vastyn::kMenuScene);
    h.seconds(1.2);  // faded in
    expectLaidOut("Main_Canvas");

    // The results once their buttons are in, with numbers as long as a long
    // game makes them: a first win with three stars, a defeat, a replay.
    struct Results {
        const char* name;
        bool victory;
        int oldStars;
    };
    for (Results r :
         {Results{"victory", true, 0}, Results{"defeat", false, 0}, Results{"replay", true, 3}}) {
        SCOPED_TRACE(r.name);
        vastyn::DataEndGame& end = *h->find("Data")->getComponent<vastyn::DataEndGame>();
        end.numberLevel = 0;
        end.victory = r.victory;
        end.kills = end.experiancePerKilling = 99999;
        end.headshots = end.goalHeadshots = 9999;
        end.time = 100;
        end.goalTime = 110;
        end.rewardCoins = end.rewardDetails = 9999;
        end.rewardCoinsOfHeadshots = 9;
        vastyn::GameData::levelVastyn = 99;
        while (vastyn::GameData::levelsInfo.count() < 1) vastyn::GameData::AddLevelInfo();
        vastyn::GameData::SetLevelInfo(0, r.oldStars, 0, 0);
        h->loadSceneNow(vastyn::kResultsScene);
        auto* results = h->find("EndGame")->getComponent<vastyn::EndGameController>();
        // Long frames to the end (each is drawn); the effects land exactly all the same.
        h.setFrameDelta(0.1);
        ASSERT_TRUE(h.runUntil(
            [&] { return results->step() == vastyn::EndGameController::Step::Done; }, 1000));
        h.seconds(0.4);
        h.setFrameDelta(1.0 / 60);
        expectLaidOut("MainCanvas");
    }

    h->loadSceneNow(vastyn::kLevelScene);
    h.frames(2);
    for (const char* canvas : {"CanvasPanel", "CanvasScreenLoading"})
        expectLaidOut(std::string("Canvases/") + canvas);
    h->find("Canvases/CanvasPause")->setActive(true);
    expectLaidOut("Canvases/CanvasPause");
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, EveryScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace vtest
