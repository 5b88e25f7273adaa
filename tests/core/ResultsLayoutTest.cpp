/*
 * Checks that the results screen stays readable at three screen shapes with long numbers in its
 * fields. The test sets the screen shape, fills in a run, opens the results and runs them to the
 * end, then calls expectTidy(). That collects the screen rectangle of the active texts and
 * controls, and compares each with the screen's edges and with the others. isWithin() exempts
 * pairs where one object sits inside the other.
 */
#include "ResultsFixture.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Selectable.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

// A rectangle in screen units with x0 <= x1 and y0 <= y1, which the overlap test relies on; path
// only names the object in failure messages.
struct Box {
    std::string path;
    float x0, y0, x1, y1;
};

// Climbs from o through its parents. An object counts as within itself, so one carrying both a
// text and a control is not reported as overlapping itself; a null o gives false.
bool isWithin(const eng::GameObject* o, const eng::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The results at each phone shape a player may hold, once the buttons are
// in: every shown text and control on the screen, none over another (a label
// inside its own button is part of it).
class ResultsLayoutTest : public ResultsTest {
protected:
    void expectTidy(int width, int height) {
        std::vector<std::pair<Box, eng::GameObject*>> parts;
        auto add = [&](eng::Component& c) {
            if (!c.isActiveAndEnabled()) return;
            eng::GameObject& o = c.gameObject();
            eng::Vec3 k[4];
            eng::RectTransform::of(o).screenCorners(k);
            // Corners 0 and 2 are taken as diagonal opposites; min and max put them in order
            // whichever way round they come.
            parts.push_back({{o.path(), std::min(k[0].x, k[2].x), std::min(k[0].y, k[2].y),
                              std::max(k[0].x, k[2].x), std::max(k[0].y, k[2].y)},
                             &o});
        };
        for (eng::Text* t : e().findComponents<eng::Text>()) add(*t);
        for (eng::Selectable* s : e().findComponents<eng::Selectable>()) add(*s);
        // Without this floor, a screen that showed almost nothing would pass for having nothing
        // out of place.
        ASSERT_GT(parts.size(), 15u);
        for (size_t i = 0; i < parts.size(); ++i) {
            const Box& a = parts[i].first;
            // Half a unit of slack allows for rounding: at a width of 1920, a right edge at 1920.5
            // still passes.
            EXPECT_TRUE(a.x0 >= -0.5f && a.y0 >= -0.5f && a.x1 <= width + 0.5f &&
                        a.y1 <= height + 0.5f)
                << a.path << " leaves the screen";
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const Box& b = parts[j].first;
                // Both directions are tested because the texts are collected before the controls,
                // so a label comes earlier in the list than the button that holds it.
                if (isWithin(parts[i].second, *parts[j].second) ||
                    isWithin(parts[j].second, *parts[i].second))
                    continue;
                // Two rectangles are apart if a gap on either axis separates them. Edges may cross
                // by half a unit: one ending at 100.4 and another starting at 100 count as apart.
                const bool apart = a.x1 <= b.x0 + 0.5f || b.x1 <= a.x0 + 0.5f ||
                                   a.y1 <= b.y0 + 0.5f || b.y1 <= a.y0 + 0.5f;
                EXPECT_TRUE(apart) << a.path << " and " << b.path << " overlap";
            }
        }
    }
};

TEST_F(ResultsLayoutTest, AVictoryADefeatAndAReplayFitSixteenByNineEighteenByNineAndFourByThree) {
    struct Shape {
        const char* name;
        int width, height;
    };
    struct Screen {
        const char* name;
        bool victory;
        int oldStars;
    };
    for (Shape shape :
         {Shape{"16:9", 1920, 1080}, Shape{"18:9", 2160, 1080}, Shape{"4:3", 1440, 1080}}) {
        SCOPED_TRACE(shape.name);
        e().service<eng::RenderWorld>()->setScreen(eng::Screen::fit(shape.width, shape.height));
        for (Screen screen : {Screen{"three-star victory", true, 0}, Screen{"defeat", false, 0},
                              Screen{"replay", true, 3}}) {
            SCOPED_TRACE(screen.name);
            example();
            end().victory = screen.victory;
            // Long figures make the texts as wide as this test asks the layout to bear.
            end().kills = 9999;
            end().headshots = 999;
            end().rewardCoins = 9999;
            end().rewardDetails = 999;
            end().experiancePerKilling = 99999;
            GameData::levelVastyn = 99;
            // With three old stars the replay has no new star to reward, so that variant of the
            // screen is laid out too.
            GameData::SetLevelInfo(0, screen.oldStars, 0, 0);
            open();
            runOut();
            // Gives the last elements to appear time to reach their final size before they are
            // measured.
            h.seconds(0.4);
            expectTidy(shape.width, shape.height);
        }
    }
}

}  // namespace
}  // namespace vtest
