/*
 * Draws a filled image and compares single pixels with a table of cases, so the geometry is
 * checked by what reaches the screen. Each case gets a new scene from drawFilled. A second test
 * covers clamping and native size without drawing.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiFixture.hpp"

using eng::Image;
using vtest::rgb;

namespace {

// A red image over the whole 480 x 270 screen, filled as asked.
eng::PixelImage drawFilled(Image::FillMethod method, int origin, float amount,
                           bool clockwise = true) {
    vtest::UiScene s;
    eng::GameObject& o = s.element("Bar", {0, 0}, {0, 0});
    // Anchors in opposite corners with a size of zero stretch the rect to the whole canvas, so
    // fractions of the image are the same fractions of the screen.
    eng::RectTransform::of(o).setAnchors({0, 0}, {1, 1});
    auto& img = o.addComponent<Image>();
    img.setColor({1, 0, 0, 1});
    img.setType(Image::Type::Filled);
    img.setFillMethod(method);
    // A plain int whose meaning depends on the method: pass Left or Right with Horizontal, Bottom
    // or Top with Vertical, and a Radial value with Radial360.
    img.setFillOrigin(origin);
    img.setFillClockwise(clockwise);
    img.setFillAmount(amount);
    return s.frame();
}

}  // namespace

TEST(ImageFill, ShowsTheFilledPartOnly) {
    using M = Image::FillMethod;
    struct Point {
        int x, y;  // from the top-left
        bool red;
    };
    // A radial fill sweeps round the centre at 240, 135. Three quarters clockwise from the right
    // covers bottom right, bottom left and top left, so only a point such as 400, 40 in the top
    // right stays empty.
    struct Case {
        M method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<Point> points;
        const char* what;
    } cases[] = {
        {M::Horizontal,
         Image::Left,
         0.5f,
         true,
         {{100, 135, true}, {236, 135, true}, {244, 135, false}},
         "left half"},
        {M::Horizontal,
         Image::Right,
         0.25f,
         true,
         {{470, 10, true}, {100, 135, false}},
         "right quarter"},
        {M::Vertical,
         Image::Bottom,
         0.25f,
         true,
         {{240, 260, true}, {240, 135, false}},
         "bottom quarter"},
        {M::Vertical, Image::Top, 0.5f, true, {{240, 10, true}, {240, 260, false}}, "top half"},
        {M::Radial360,
         Image::RadialTop,
         0.25f,
         true,
         {{360, 60, true}, {120, 60, false}, {360, 200, false}},
         "noon to three o'clock"},
        {M::Radial360,
         Image::RadialBottom,
         0.5f,
         true,
         {{100, 135, true}, {380, 135, false}},
         "six to twelve via nine"},
        {M::Radial360,
         Image::RadialTop,
         0.25f,
         false,
         {{120, 60, true}, {360, 60, false}},
         "anticlockwise"},
        {M::Radial360,
         Image::RadialRight,
         0.75f,
         true,
         {{360, 200, true}, {120, 200, true}, {120, 60, true}, {400, 40, false}},
         "three quarters round from three"},
        {M::Horizontal, Image::Left, 0.0f, true, {{10, 135, false}}, "empty"},
        {M::Radial360, Image::RadialTop, 1.0f, true, {{5, 5, true}, {475, 265, true}}, "full"},
    };
    for (const Case& c : cases) {
        auto img = drawFilled(c.method, c.origin, c.amount, c.clockwise);
        // Unfilled pixels must be exactly 0, the bare background. Half of 480 puts the edge of the
        // first case at x 240, and its samples at 236 and 244 stand four pixels to either side,
        // clear of any blending.
        for (const Point& p : c.points)
            EXPECT_EQ(rgb(img, p.x, p.y), p.red ? 0xff0000u : 0u)
                << c.what << " at " << p.x << ", " << p.y;
    }
}

TEST(ImageFill, AmountIsClampedAndNativeSizeIsTheSpritesPixels) {
    vtest::UiScene s;
    auto& img = s.element("Icon", {0, 0}, {10, 10}).addComponent<Image>();
    img.setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
    img.setFillAmount(-1);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.0f);
    img.setSprite(eng::Sprite::whole(vtest::solidTexture(0xffffffff, 48, 20)));
    // The rect was made 10 x 10, so 48 x 20 can only come from the sprite's texture.
    img.setNativeSize();
    EXPECT_EQ(img.rectTransform().size(), (eng::Vec2{48, 20}));
}
