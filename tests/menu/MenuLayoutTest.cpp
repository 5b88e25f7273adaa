#include "MenuFixture.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Selectable.hpp"

namespace vtest {
namespace {

struct Box {
    std::string path;
    float x0, y0, x1, y1;
};

bool isWithin(const eng::GameObject* o, const eng::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The menu at each phone shape a player may hold: every shown text and
// control on the screen, none over another (a label inside its own button
// is part of it).
class MenuLayoutTest : public MenuTest {
protected:
    std::vector<std::pair<Box, eng::GameObject*>> shownParts() {
        std::vector<std::pair<Box, eng::GameObject*>> out;
        auto add = [&](eng::Component& c) {
            if (!c.isActiveAndEnabled()) return;
            eng::GameObject& o = c.gameObject();
            if (o.path().find("LoadScreen") != std::string::npos) return;
            eng::Vec3 k[4];
            eng::RectTransform::of(o).screenCorners(k);
            out.push_back({{o.path(), std::min(k[0].x, k[2].x), std::min(k[0].y, k[2].y),
                            std::max(k[0].x, k[2].x), std::max(k[0].y, k[2].y)},
                           &o});
        };
        for (eng::Text* t : e().findComponents<eng::Text>()) add(*t);
        for (eng::Selectable* s : e().findComponents<eng::Selectable>()) add(*s);
        return out;
    }
    void expectTidy(int width, int height) {
        const auto parts = shownParts();
        ASSERT_GT(parts.size(), 5u);
        for (size_t i = 0; i < parts.size(); ++i) {
            const Box& a = parts[i].first;
            EXPECT_TRUE(a.x0 >= -0.5f && a.y0 >= -0.5f && a.x1 <= width + 0.5f &&
                        a.y1 <= height + 0.5f)
                << a.path << " leaves the screen";
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const Box& b = parts[j].first;
                if (isWithin(parts[i].second, *parts[j].second) ||
                    isWithin(parts[j].second, *parts[i].second))
                    continue;
                const bool apart = a.x1 <= b.x0 + 0.5f || b.x1 <= a.x0 + 0.5f ||
                                   a.y1 <= b.y0 + 0.5f || b.y1 <= a.y0 + 0.5f;
                EXPECT_TRUE(apart) << a.path << " and " << b.path << " overlap";
            }
        }
    }
};

TEST_F(MenuLayoutTest, EveryPageAndThePanelFitSixteenByNineEighteenByNineAndFourByThree) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1920, 1080}, Shape{2160, 1080}, Shape{1440, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        e().service<eng::RenderWorld>()->setScreen(eng::Screen::fit(shape.width, shape.height));
        h->loadSceneNow(vastyn::kMenuScene);
        vastyn::GameData::countCoins = 999999;
        vastyn::GameData::levelVastyn = 99;
        openMenu();
        {
            SCOPED_TRACE("main page");
            expectTidy(shape.width, shape.height);
        }
        selection().ShowLevel(9, false);
        {
            SCOPED_TRACE("a locked level");
            expectTidy(shape.width, shape.height);
        }
        settings().OpenSetting();
        h.frame();
        {
            SCOPED_TRACE("settings");
            expectTidy(shape.width, shape.height);
        }
        for (int page : {1, 2}) {
            SCOPED_TRACE("page " + std::to_string(page));
            navigation().SelectNewMenu(page);
            h.frame();
            expectTidy(shape.width, shape.height);
        }
    }
}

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
            EXPECT_TRUE(k[0].x >= 0 && k[0].y >= 0 && k[2].x <= width && k[2].y <= 1080)
                << path << " leaves the screen";
        }
    }
}

}  // namespace
}  // namespace vtest
