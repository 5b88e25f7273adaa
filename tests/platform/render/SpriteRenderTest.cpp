/*
 * Draws sprites and lines into a small software surface and checks single pixels of the captured
 * picture. Scene sets up a fixed camera, so a world point (x, y) lands at pixel (160 + 18x, 90 -
 * 18y) counted from the top left, and the pixel numbers in the tests follow from that. A test
 * changes a component and captures another frame to see the effect. The last test reads the
 * renderer's counters instead, to check batching and the reuse of uploaded textures.
 */
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.hpp"
#include "platform/render/PlatformFixture.hpp"
#include "platform/render/SpriteRenderer.hpp"

using eng::Vec3;
using vtest::rgb;

namespace {

// Opaque colours as 0xAARRGGBB. The pixels are compared after rgb() has dropped the alpha, so the
// expected values have six digits.
constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kWhite = 0xffffffff;

// 320 x 180, 18 px per unit, world origin at pixel (160, 90) of the picture.
struct Scene : vtest::PlatformFixture {
    Scene() { camera(5, {0, 0, -10}); }
    eng::SpriteRenderer& sprite(eng::TexturePtr tex, Vec3 at = {}, int order = 0) {
        eng::GameObject& o = h.make("Sprite");
        o.transform().setPosition(at);
        // 4 pixels at 4 per unit: one unit square, pivot in the middle.
        auto& r = o.addComponent<eng::SpriteRenderer>(eng::Sprite::whole(std::move(tex), 4));
        r.setSortingOrder(order);
        return r;
    }
};

}  // namespace

TEST(SpriteRenderer, DrawsTheSpriteAroundItsPivotWithItsColour) {
    Scene s;
    auto& r = s.sprite(vtest::solidTexture(kWhite), {2, 1, 0});
    r.setColor({1, 0, 0, 1});
    auto img = s.frame();
    // (2, 1) is pixel (196, 72) from the top; the unit square spans 18 pixels.
    EXPECT_EQ(rgb(img, 196, 72), 0xff0000u);
    // The square covers about x 187 to 205 and y 63 to 81. This pixel is just inside its top left
    // corner, and the next two lie three pixels beyond the left and lower edges.
    EXPECT_EQ(rgb(img, 188, 64), 0xff0000u);
    EXPECT_EQ(rgb(img, 184, 72), 0u) << "left of the square";
    EXPECT_EQ(rgb(img, 196, 84), 0u) << "below the square";

    r.setColor({1, 0, 0, 0.5f});
    img = s.frame();
    // 0.5 * 255 is about 128; the tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(rgb(img, 196, 72) >> 16), 128, 2) << "half alpha over black";
    r.transform().setEulerAngles({0, 0, 45});  // drawn by the turned-quad path
    img = s.frame();
    EXPECT_NEAR(static_cast<int>(rgb(img, 196, 72) >> 16), 128, 2) << "tinted and turned";
    EXPECT_EQ(rgb(img, 196, 72) & 0xffff, 0u);
    // Turned by 45 degrees, the corners are 9 * 1.414 = 12.7 pixels from the centre, so the upper
    // one reaches to about y = 59. The old corner pixel is 8 across and 8 up, and 8 + 8 is more
    // than 12.7, so it is now outside.
    EXPECT_NE(rgb(img, 196, 61), 0u) << "a corner now points up";
    EXPECT_EQ(rgb(img, 188, 64), 0u) << "and the old corner is empty";

    r.setSprite(nullptr);
    img = s.frame();
    EXPECT_EQ(rgb(img, 196, 72), 0u) << "no sprite draws nothing";
}

TEST(SpriteRenderer, HigherSortingOrderDrawsOnTopThenLaterCreation) {
    Scene s;
    auto& red = s.sprite(vtest::solidTexture(kRed), {}, 1);
    auto& blue = s.sprite(vtest::solidTexture(kBlue), {}, 0);
    EXPECT_EQ(rgb(s.frame(), 160, 90), 0xff0000u) << "order 1 over order 0 although made first";
    // Both sprites are at the same place with the same order now, so the order of creation decides
    // and blue, made second, wins.
    red.setSortingOrder(0);
    EXPECT_EQ(rgb(s.frame(), 160, 90), 0x0000ffu) << "equal orders: the later one on top";
    blue.gameObject().setActive(false);
    EXPECT_EQ(rgb(s.frame(), 160, 90), 0xff0000u) << "an inactive sprite is not drawn";
}

TEST(SpriteRenderer, HalfTurnsMirrorAndTurnsAboutZRotate) {
    struct Case {
        Vec3 euler;
        // A half turn about x swaps top and bottom, which a left and right split would not show,
        // so that case needs the other split.
        bool topBottomSplit;
        // Pixel y grows downwards: 96 is below the centre at 90, where a quarter turn
        // counter-clockwise takes the left half.
        int x, y;           // a pixel inside the first half as drawn
        uint32_t expected;  // which half shows there
        const char* what;
    } cases[] = {
        {{0, 0, 0}, false, 154, 90, 0xff0000, "upright: red on the left"},
        {{0, 180, 0}, false, 154, 90, 0x0000ff, "half turn about y mirrors sideways"},
        {{0, 180, 0}, false, 166, 90, 0xff0000, "mirrored: red on the right"},
        {{180, 0, 0}, true, 160, 84, 0x0000ff, "half turn about x turns it upside down"},
        {{0, 0, 90}, false, 160, 96, 0xff0000, "quarter turn about z: the left half goes down"},
        {{0, 180, 30}, false, 166, 88, 0xff0000, "mirrored and tilted still draws"},
        {{0, 0, 45},
         false,
         155,
         95,
         0xff0000,
         "an eighth turn: the left half goes to the lower left"},
        {{0, 0, 45}, false, 165, 85, 0x0000ff, "and the right half to the upper right"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no sprite of an earlier one is left at the same spot.
        Scene s;
        auto& r = s.sprite(vtest::splitTexture(kRed, kBlue, 4, 4, c.topBottomSplit));
        r.transform().setEulerAngles(c.euler);
        EXPECT_EQ(rgb(s.frame(), c.x, c.y), c.expected) << c.what;
    }
}

TEST(LineRenderer, DrawsABandOfItsWidthBetweenTwoPointsWithASwappableTexture) {
    Scene s;
    auto& line = s.h.make("Tracer").addComponent<eng::LineRenderer>();
    line.setPosition(0, {-2, 0, 0});
    line.setPosition(1, {2, 0, 0});
    line.setWidthMultiplier(0.5f);  // 9 pixels
    line.setTexture(eng::Sprite::whole(vtest::solidTexture(kRed)));
    auto img = s.frame();
    EXPECT_EQ(rgb(img, 160, 90), 0xff0000u);
    EXPECT_EQ(rgb(img, 125, 88), 0xff0000u) << "near the first point";
    // The band is 90 plus or minus 4.5 pixels high, so 88 is in it and 97 is not. Its ends are at
    // x = 124 and 196, which puts 125 just inside and 200 just outside.
    EXPECT_EQ(rgb(img, 160, 97), 0u) << "outside the width";
    EXPECT_EQ(rgb(img, 200, 90), 0u) << "past the second point";

    // Texture and end point change on the same component after it has been drawn, so the next
    // frame must not reuse the old band.
    line.setTexture(eng::Sprite::whole(vtest::solidTexture(kBlue)));
    line.setPosition(1, {0, 3, 0});
    img = s.frame();
    // Now from (-2, 0) to (0, 3): pixels (124, 90) to (160, 36).
    EXPECT_EQ(rgb(img, 128, 85), 0x0000ffu) << "the new texture near the first point";
    // The middle of the new line: (124 + 160) / 2 = 142 and (90 + 36) / 2 = 63.
    EXPECT_EQ(rgb(img, 142, 63), 0x0000ffu) << "half way up the slanted band";
    EXPECT_EQ(rgb(img, 160, 90), 0u) << "the old band is gone";
}

TEST(SpriteRenderer, SpritesOfOneAtlasDrawInOneCallAndTexturesUploadOnce) {
    Scene s;
    auto atlasA = vtest::splitTexture(kRed, kBlue, 64, 64);
    auto atlasB = vtest::solidTexture(kWhite, 64, 64);
    // The texture and the sorting order both alternate with i: even cells use atlasB at order 0,
    // odd ones atlasA at order 1. Sorting therefore brings each atlas together, although creation
    // order switches texture at every step.
    for (int i = 0; i < 200; ++i) {
        auto& tex = i % 2 ? atlasA : atlasB;
        eng::PixelRect rect{(i % 8) * 8, (i / 8 % 8) * 8, 8, 8};
        auto sprite =
            std::make_shared<const eng::Sprite>(tex, rect, eng::Vec2{0.5f, 0.5f}, 32.0f, "cell");
        eng::GameObject& o = s.h.make("Cell");
        // Rows of 20 cells with 0.4 between them. A cell is 8 / 32 = 0.25 units wide, so they do
        // not overlap, and all 200 lie inside the view, which reaches 5 units up and about 8.9 to
        // the side.
        o.transform().setPosition({(i % 20) * 0.4f - 4, (i / 20) * 0.4f - 2, 0});
        if (i % 3 == 0) o.transform().setEulerAngles({0, 180, 0});  // mirrored ones too
        o.addComponent<eng::SpriteRenderer>(sprite).setSortingOrder(i % 2);
    }
    s.h.frame();
    const auto& stats = s.stack.renderer().stats();
    EXPECT_EQ(stats.batches, 2) << "one per atlas";
    EXPECT_GT(stats.textureUploads, 0);
    // The first frame filled the cache. This second one draws the same picture and has to manage
    // without uploads.
    s.h.frame();
    EXPECT_EQ(s.stack.renderer().stats().textureUploads, 0) << "nothing uploads once warm";
    EXPECT_EQ(s.stack.renderer().stats().quads, 200);

    // Scaled and mirrored copies are let go some seconds after their last use.
    auto& mirrored = *s.engine().find("Cell")->getComponent<eng::SpriteRenderer>();
    // Switched off rather than destroyed: it goes undrawn for 400 frames but keeps its sprite, so
    // drawing it again needs its copy once more.
    mirrored.setEnabled(false);
    s.h.frames(400);
    mirrored.setEnabled(true);
    s.h.frame();
    EXPECT_GT(s.stack.renderer().stats().textureUploads, 0) << "made again after a long pause";
}
