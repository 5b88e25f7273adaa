/*
 * Loads the level scene with the tutorial on at three screen widths and checks that the slide and
 * its caption stay on the screen.
 */
#include "MenuFixture.hpp"
#include "platform/render/RenderWorld.hpp"

namespace vtest {
namespace {

using MenuLayoutTest = MenuTest;

TEST_F(MenuLayoutTest, TheSlidesAndTheirCaptionsFitEveryShape) {
    for (int width : {1920, 2160, 1440}) {
        SCOPED_TRACE(std::to_string(width) + " x 1080");
        e().service<eng::RenderWorld>()->setScreen(eng::Screen::fit(width, 1080));
        data().tutorial = true;
        h->loadSceneNow(vastyn::kLevelScene);
        h.frames(2);
        for (const char* path : {"Canvases/CanvasScreenLoading/TutorialSlide",
                                 "Canvases/CanvasScreenLoading/TutorialSlide/Caption"}) {
            eng::Vec3 k[4];
            eng::RectTransform::of(at(path)).screenCorners(k);
            // Corners 0 and 2 are diagonally opposite, the lowest and highest coordinates, so
            // these two bound the whole rectangle.
            EXPECT_TRUE(k[0].x >= 0 && k[0].y >= 0 && k[2].x <= width && k[2].y <= 1080)
                << path << " leaves the screen";
        }
    }
}

}  // namespace
}  // namespace vtest
