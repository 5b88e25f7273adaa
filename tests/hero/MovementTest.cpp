#include "HeroFixture.hpp"

namespace htest {
namespace {

using eng::Key;

class MovementTest : public HeroFixture {};

TEST_F(MovementTest, ALiftedFingerStopsHimAtOnceAndHeKeepsFacing) {
    buildLevel();
    run(-40);
    h.frames(20);
    EXPECT_EQ(velocity(), (Vec2{-kSpeed, 0}));
    EXPECT_LT(at().x, -1.5f);
    // The release is heard after this frame's physics step; the next step stops him dead.
    stop();
    h.frame();
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
    const Vec2 still = at();
    h.frames(50);
    EXPECT_EQ(at().x, still.x);
    EXPECT_NEAR(at().y, still.y, 1e-4f) << "Box2D may still settle the contact";
    EXPECT_EQ(body->directionOfView(), (Vec2{-1, 0}));
    EXPECT_EQ(facingAngle(), 180);
}

TEST_F(MovementTest, TurnsExactlyOnceForEachChangeOfDirection) {
    buildLevel();
    int turns = 0;
    float last = facingAngle();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.frame();
            if (facingAngle() != last) ++turns;
            last = facingAngle();
        }
    };
    const float pulls[] = {30,  -20, -60,
                           -10, 50,  80};  // right, then left three times, then right twice
    const int want[] = {0, 1, 1, 1, 2, 2};
    for (size_t i = 0; i < std::size(pulls); ++i) {
        run(pulls[i]);
        if (facingAngle() != last) ++turns;
        last = facingAngle();
        frames(10);
        EXPECT_EQ(turns, want[i]) << "after pull " << i;
        EXPECT_EQ(facingAngle(), pulls[i] > 0 ? 0 : 180);
    }
    // The x and z angles stay clear: a half turn about the vertical axis only.
    EXPECT_EQ(hero->transform().eulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(hero->findChild("WeaponPoint")->transform().position().x,
              tuning.hero.weaponPoint.x + at().x);
}

TEST_F(MovementTest, ClimbsARampAtOneAndAHalfTimesSpeedAndWalksDownAtSpeed) {
    // A flight's lower ramp with its flat apron, on the ramp layers; the feet
    // walk on it as the stair zones would set them.
    const auto& l = house.physicsLayers;
    const float rise = 5.7499f, run = 8.5f;
    slab("Apron", {-10, 0}, {5, 0}, l.stairsLowerRamp);
    slab("Ramp", {5, 0}, {5 + run, rise}, l.stairsLowerRamp);
    slab("Landing", {5 + run, rise}, {5 + run + 10, rise}, l.stairsLanding);
    buildLevel(2, false);
    legs().setLayer(l.feetOnLowerRamp);

    this->run(40);
    while (at().x < 4) h.frame();
    EXPECT_EQ(controller->currentSpeed, kSpeed) << "on the level apron";
    while (at().x < 5 + run * 0.3f) h.frame();
    EXPECT_EQ(controller->currentSpeed, kSpeed * 1.5f);
    // The frictionless feet keep the part of the faster velocity along the ramp.
    const float cos2 = run * run / (run * run + rise * rise);
    const Vec2 from = at();
    h.frames(10);
    EXPECT_NEAR(at().x - from.x, 10 * 0.02f * kSpeed * 1.5f * cos2, 0.01f);
    EXPECT_EQ(controller->currentSpeed, kSpeed * 1.5f);

    while (at().x < 5 + run + 2) h.frame();
    EXPECT_NEAR(at().y, rise, 0.01f);
    EXPECT_EQ(controller->currentSpeed, kSpeed) << "on the landing";

    // Back down: never faster than the base speed, and he arrives on the apron.
    this->run(-40);
    int steps = 0;
    while (at().x > 3 && steps++ < 400) {
        h.frame();
        ASSERT_EQ(controller->currentSpeed, kSpeed) << "at " << at().x << ", " << at().y;
    }
    h.frames(20);
    EXPECT_NEAR(at().y, 0, 0.01f);
}

TEST_F(MovementTest, TheFirstStepAfterAScriptedMoveComparesWithWhereItBegan) {
    slab("Upper", {-5, 3}, {5, 3}, house.physicsLayers.floorSlab);
    buildLevel(-10);
    // A ladder climb carries him up by hand.
    controller->stopMove = true;
    hero->transform().setPosition({0, 3, 0});
    h.frames(3);
    controller->stopMove = false;
    h.frame();
    EXPECT_EQ(controller->currentSpeed, kSpeed * 1.5f);
    h.frame();
    EXPECT_EQ(controller->currentSpeed, kSpeed);
}

TEST_F(MovementTest, WhileTheScriptOwnsHimImpulsesCarryHimFreely) {
    buildLevel();
    controller->stopMove = true;
    body->rigid()->addImpulse({12, 0});  // the somersault's push, mass 1
    h.frames(5);
    EXPECT_NEAR(velocity().x, 12, 1e-4f);
    EXPECT_NEAR(at().x, 5 * 0.02f * 12, 1e-3f);
    controller->stopMove = false;
    h.frame();
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
}

TEST_F(MovementTest, HoldingDRunsRightAndLettingGoStops) {
    buildLevel();
    input->injectKey(Key::D, true);
    h.frame();
    const float x0 = at().x;
    h.frames(50);
    EXPECT_NEAR(at().x - x0, 50 * 0.02f * kSpeed, 1e-3f);
    EXPECT_EQ(body->directionOfView(), (Vec2{1, 0}));
    input->injectKey(Key::D, false);
    input->injectKey(Key::A, true);
    h.frames(2);
    EXPECT_EQ(velocity(), (Vec2{-kSpeed, 0}));
    EXPECT_EQ(facingAngle(), 180);
    input->injectKey(Key::A, false);
    h.frames(2);
    EXPECT_EQ(velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace htest
