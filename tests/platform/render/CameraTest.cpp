/*
 * Checks the arithmetic between world units, screen pixels and the output surface. The camera
 * tests place a camera in a headless fixture and compare converted points, while the Screen test
 * computes viewports from plain sizes without an engine. Choosing the main camera is covered too,
 * by tag and by what is still enabled.
 */
#include <gtest/gtest.h>

#include "platform/render/PlatformFixture.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Screen.hpp"

using eng::Vec3;

namespace {

// Allows 0.001 on each axis, since the conversions are done in floating point.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

// 320 x 180 pixels, orthographic size 5: 18 pixels per unit, y up from the bottom-left.
TEST(Camera, WorldToScreenAndBackInScreenPixelsWithYUp) {
    vtest::PlatformFixture f(320, 180);
    auto& cam = f.camera(5, {0, 0, -10});
    f.h.frame();
    struct Case {
        Vec3 camera;
        float size;
        Vec3 world, screen;
    } cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {160, 90, 10}},    {{0, 0, -10}, 5, {1, 0, 0}, {178, 90, 10}},
        {{0, 0, -10}, 5, {0, 1, 0}, {160, 108, 10}},  // up is up on the screen
        {{0, 0, -10}, 5, {-2, -1, 0}, {124, 72, 10}},  {{10, 5, -10}, 5, {10, 5, 0}, {160, 90, 10}},
        {{10, 5, -10}, 10, {11, 5, 0}, {169, 90, 10}},  // zoomed out: 9 pixels per unit
    };
    for (const Case& c : cases) {
        cam.transform().setPosition(c.camera);
        cam.setOrthographicSize(c.size);
        // World (1, 0, 0) seen from the origin at size 5 gives x = 160 + 1 * 18 = 178. The third
        // screen value is the distance from the camera, 0 - (-10) = 10, and the way back uses it
        // to arrive at z = 0 again.
        expectNear(cam.worldToScreenPoint(c.world), c.screen, "world to screen");
        expectNear(cam.screenToWorldPoint(c.screen), c.world, "screen to world");
    }
    // The last case left the size at 10, so 180 / (2 * 10) = 9.
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 9);
    EXPECT_EQ(eng::Camera::main(f.engine()), &cam);
}

TEST(Camera, MainCameraPrefersTheTaggedOneAndIsGoneWhenDisabled) {
    vtest::PlatformFixture f;
    // Made first but not tagged, so being older must not make it the main camera.
    auto& other = f.h.make("Other").addComponent<eng::Camera>();
    auto& main = f.camera();
    EXPECT_EQ(eng::Camera::main(f.engine()), &main);
    main.gameObject().setActive(false);
    EXPECT_EQ(eng::Camera::main(f.engine()), &other);
    // Disabling the component counts as much as deactivating the object, and with neither camera
    // left the result is null.
    other.setEnabled(false);
    EXPECT_EQ(eng::Camera::main(f.engine()), nullptr);
}

TEST(Screen, ShapesFrom4To3Through21To9FillTheOutputOthersGetBars) {
    struct Case {
        int w, h;
        eng::Screen expect;  // output size, viewport origin and size
    } cases[] = {
        {1920, 1080, {1920, 1080, 0, 0, 1920, 1080}},
        {1024, 768, {1024, 768, 0, 0, 1024, 768}},       // 4:3
        {2520, 1080, {2520, 1080, 0, 0, 2520, 1080}},    // 21:9
        {800, 800, {800, 800, 0, 100, 800, 600}},        // narrower: bars above and below
        {3440, 1080, {3440, 1080, 460, 0, 2520, 1080}},  // wider: bars left and right
    };
    for (const Case& c : cases) {
        // For 800 x 800 the 4:3 limit gives a height of 800 * 3 / 4 = 600 and bars of (800 - 600)
        // / 2 = 100. For 3440 x 1080 the 21:9 limit gives a width of 1080 * 21 / 9 = 2520 and bars
        // of 460.
        eng::Screen s = eng::Screen::fit(c.w, c.h);
        EXPECT_EQ(s, c.expect) << c.w << " x " << c.h;
    }
    eng::Screen bars = eng::Screen::fit(800, 800);
    // Output y runs down and game y runs up. The game area covers output rows 100 to 700, so 700
    // is its lower edge and becomes 0.
    EXPECT_EQ(bars.fromOutput(0, 700), (eng::Vec2{0, 0})) << "the game area's bottom-left corner";
}

TEST(Camera, ObjectsParentedToTheCameraMoveWithIt) {
    vtest::PlatformFixture f(320, 180);
    auto& cam = f.camera(5, {0, 0, -10});
    eng::GameObject& child = f.h.make("Backdrop", &cam.gameObject());
    // The local z of 10 cancels the camera's -10, which puts the child at (2, 1, 0). After the
    // move it is at (30 + 2, -4 + 1, 0).
    child.transform().setLocalPosition({2, 1, 10});
    Vec3 before = cam.worldToScreenPoint(child.transform().position());
    cam.transform().setPosition({30, -4, -10});
    expectNear(cam.worldToScreenPoint(child.transform().position()), before,
               "same place on the screen");
    expectNear(child.transform().position(), {32, -3, 0}, "moved in the world");
}
