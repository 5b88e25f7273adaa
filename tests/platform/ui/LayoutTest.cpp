#include <gtest/gtest.h>

#include "platform/render/RenderWorld.hpp"
#include "platform/ui/UiFixture.hpp"

using eng::Vec2;
using eng::Vec3;

namespace {

Vec2 centre(const eng::RectTransform& r) {
    Vec3 c[4];
    r.screenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void resize(vtest::UiScene& s, int w, int h) {
    s.stack.world().setScreen(eng::Screen::fit(w, h));
    s.stack.ui().layout();
}

}  // namespace

TEST(Layout, CanvasesMatchTheScreenHeightAndAnchorsFollowTheShape) {
    vtest::UiScene s;  // 480 x 270
    auto& canvas = *s.root->getComponent<eng::Canvas>();
    auto& canvasRect = eng::RectTransform::of(*s.root);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.25f);
    EXPECT_EQ(canvasRect.size(), (Vec2{1920, 1080}));

    // Pause button in the top-right corner, a bar stretched along the bottom.
    eng::GameObject& pause = s.element("Pause", {-100, -50}, {200, 100}, nullptr, {1, 1});
    eng::GameObject& bar = s.element("Bar", {0, 60}, {-40, 120});
    auto& barRect = eng::RectTransform::of(bar);
    barRect.setAnchors({0, 0}, {1, 0});
    barRect.setAnchoredPosition({0, 60});
    s.stack.ui().layout();
    EXPECT_EQ(centre(eng::RectTransform::of(pause)), (Vec2{455, 257.5f}));
    EXPECT_EQ(barRect.size(), (Vec2{1880, 120}));

    resize(s, 640, 480);  // 4:3: 1440 x 1080 reference units, 4/9 pixel each
    EXPECT_EQ(canvasRect.size(), (Vec2{1440, 1080}));
    Vec2 c = centre(eng::RectTransform::of(pause));
    EXPECT_NEAR(c.x, 640 - 100 * 4.0f / 9, 1e-3f);
    EXPECT_NEAR(c.y, 480 - 50 * 4.0f / 9, 1e-3f);
    EXPECT_EQ(barRect.size(), (Vec2{1400, 120}));
}

// A joystick's base jumps to the finger by its world position and returns by
// its local one; the anchors keep that place on the next layout and resize.
TEST(Layout, MovingTheTransformDirectlyBecomesTheAnchoredPosition) {
    vtest::UiScene s;
    eng::GameObject& base = s.element("Base", {300, 200}, {100, 100}, nullptr, {0, 0});
    auto& r = eng::RectTransform::of(base);
    Vec3 start = base.transform().localPosition();
    base.transform().setPosition({100, 80, 0});  // screen pixels
    EXPECT_EQ(r.anchoredPosition(), (Vec2{400, 320}))
        << "a quarter pixel per unit from the lower-left";
    s.h.frame();
    EXPECT_EQ(base.transform().position(), (Vec3{100, 80, 0})) << "the layout keeps it";
    resize(s, 960, 540);
    EXPECT_EQ(base.transform().position(), (Vec3{200, 160, 0})) << "same place at twice the pixels";
    base.transform().setLocalPosition(start);
    resize(s, 480, 270);
    EXPECT_EQ(r.anchoredPosition(), (Vec2{300, 200}));
    EXPECT_EQ(centre(r), (Vec2{75, 50}));
}

TEST(Layout, ACanvasInsideACanvasDrawsOnceInItsOwnTurn) {
    vtest::UiScene s;
    s.panel("Back", {0, 0}, {400, 400}).getComponent<eng::Image>()->setColor({1, 0, 0, 1});
    eng::GameObject& inner = s.element("Popup", {0, 0}, {0, 0});
    inner.addComponent<eng::Canvas>().setSortingOrder(-5);
    s.panel("Front", {0, 0}, {200, 200}, &inner).getComponent<eng::Image>()->setColor({0, 0, 1, 1});
    auto img = s.frame();
    EXPECT_EQ(s.stack.renderer().stats().quads, 2);
    EXPECT_EQ(vtest::rgb(img, 240, 135), 0xff0000u) << "the inner canvas's order puts it below";
}

// Only what changed is laid out again: a change reaches every rect below it,
// at once for whoever reads them and by the next layout on the screen, and a
// panel hidden meanwhile is right when shown again. (A drawn frame would fit
// the canvas back to the surface, so the screen's size is changed by hand.)
TEST(Layout, AChangeReachesEveryRectBelowItAndHiddenPanelsWhenShown) {
    vtest::UiScene s;  // 480 x 270: a quarter pixel per unit
    eng::GameObject& panel = s.element("Panel", {0, 0}, {800, 400});
    eng::GameObject& corner = s.element("Corner", {0, 0}, {100, 100}, &panel, {1, 1});
    eng::GameObject& hidden = s.element("Hidden", {0, 0}, {0, 0});
    eng::RectTransform::of(hidden).setAnchors({0, 0}, {1, 1});
    eng::GameObject& edge = s.element("Edge", {-50, 0}, {100, 100}, &hidden, {1, 0.5f});
    s.h.frame();
    EXPECT_EQ(centre(eng::RectTransform::of(corner)), (Vec2{240 + 100, 135 + 50}));

    hidden.setActive(false);
    eng::RectTransform::of(panel).setSizeDelta({1200, 600});
    EXPECT_EQ(centre(eng::RectTransform::of(corner)), (Vec2{240 + 150, 135 + 75}))
        << "read at once, before any layout";
    s.h.frame();
    EXPECT_EQ(corner.transform().position(), (Vec3{240 + 150, 135 + 75, 0})) << "and drawn there";

    resize(s, 640, 480);  // 1440 units wide while the panel is hidden
    hidden.setActive(true);
    s.stack.ui().layout();
    const float px = 480.0f / 1080;
    EXPECT_NEAR(edge.transform().position().x, 640 - 50 * px, 1e-3f);
    EXPECT_NEAR(edge.transform().position().y, 240, 1e-3f);

    // A rect made later under a laid-out one takes its place from it.
    eng::GameObject& late = s.element("Late", {0, 0}, {0, 0}, &panel, {0, 0});
    s.stack.ui().layout();
    EXPECT_NEAR(late.transform().position().x, 320 - 600 * px, 1e-3f);
    EXPECT_NEAR(late.transform().position().y, 240 - 300 * px, 1e-3f);
}
