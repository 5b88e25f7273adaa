#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.hpp"
#include "core/DataEndGame.hpp"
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

    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        h->find("Data")->getComponent<vastyn::DataEndGame>()->victory = victory;
        h->loadSceneNow(vastyn::kResultsScene);
        h.seconds(1.2);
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
