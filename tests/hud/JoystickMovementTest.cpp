#include "ControlsFixture.hpp"

namespace htest {
namespace {

class JoystickMovementTest : public ControlsFixture {
protected:
    void SetUp() override { build(); }
    std::string fieldSprite() {
        auto* view = movement().gameObject().getComponent<vastyn::UIMovementPanelController>();
        return spriteName(view->imageJoystickField.get()) + ", " +
               spriteName(view->imageIndicatorStairs.get());
    }
};

TEST_F(JoystickMovementTest, VerticalDragSetsTheStairsSwitchWithoutMoving) {
    touch(0, Phase::Down, kLeft);
    touch(0, Phase::Move, kLeft + Vec2{0, -60});
    EXPECT_FALSE(movement().switcherStairs());
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(movement().moving);
    EXPECT_EQ(fieldSprite(), "field down, indicator down");

    touch(0, Phase::Move, kLeft + Vec2{0, 60});
    EXPECT_TRUE(movement().switcherStairs());
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(movement().moving);
    EXPECT_EQ(fieldSprite(), "field up, indicator up");

    // Once running, a pull straight up stops the run but `moving` holds until the finger lifts.
    touch(0, Phase::Move, kLeft + Vec2{40, 0});
    ASSERT_TRUE(movement().moving);
    touch(0, Phase::Move, kLeft + Vec2{0, 50});
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(movement().moving);
    // A level pull leaves the switch as it was.
    touch(0, Phase::Move, kLeft + Vec2{0, -50});
    touch(0, Phase::Move, kLeft + Vec2{-70, 0});
    EXPECT_FALSE(movement().switcherStairs());
}

TEST_F(JoystickMovementTest, AnySidewaysPullRunsAtFullSpeed) {
    // 1.1 world units of the size-5 camera: 118.8 pixels of knob travel.
    const float range = 1.1f * 108.0f;
    EXPECT_NEAR(movement().maxDistanceGoalStick, range, 1e-3f);
    struct Case {
        Vec2 pull;
        float direction;
        Vec2 knobOffset;
    } cases[] = {
        {{0.5f, 0}, 1, {0.5f, 0}},
        {{-0.5f, 20}, -1, {-0.5f, 20}},
        {{60, -30}, 1, {60, -30}},
        {{-400, 0}, -1, {-range, 0}},  // held at the edge of its range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull.x);
        touch(0, Phase::Down, kLeft);
        EXPECT_EQ(basePosition(movement()), kLeft) << "the base jumps to the finger";
        EXPECT_EQ(knobPosition(movement()), kLeft);
        touch(0, Phase::Move, kLeft + c.pull);
        EXPECT_EQ(movement().direction(), (Vec3{c.direction, 0, 0}));
        EXPECT_TRUE(movement().moving);
        h.frame();  // and it stays there through the next layout
        EXPECT_NEAR(knobPosition(movement()).x - kLeft.x, c.knobOffset.x, 1e-3f);
        EXPECT_NEAR(knobPosition(movement()).y - kLeft.y, c.knobOffset.y, 1e-3f);
        touch(0, Phase::Up, kLeft + c.pull);
        EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
        EXPECT_FALSE(movement().moving);
    }
}

TEST_F(JoystickMovementTest, TheInputLockHoldsTheRunAndOnlyTheReleaseGetsThrough) {
    const Vec2 rest = basePosition(movement());
    touch(0, Phase::Down, kLeft);
    touch(0, Phase::Move, kLeft + Vec2{-30, 0});
    vastyn::InterfaceController::clickAvailable = false;
    // A scripted move runs: the finger keeps its last direction and is not heard.
    touch(0, Phase::Move, kLeft + Vec2{30, 40});
    EXPECT_EQ(movement().direction(), (Vec3{-1, 0, 0}));
    EXPECT_TRUE(movement().switcherStairs());
    vastyn::InterfaceController::clickAvailable = true;
    touch(0, Phase::Move, kLeft + Vec2{30, 0});
    EXPECT_EQ(movement().direction(), (Vec3{1, 0, 0}));

    // Lifting the finger stops him even while input is locked.
    vastyn::InterfaceController::clickAvailable = false;
    touch(0, Phase::Up, kLeft + Vec2{30, 0});
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(movement().moving);
    EXPECT_TRUE(near(basePosition(movement()), rest));
    EXPECT_TRUE(near(knobPosition(movement()), rest));
    // A new touch is not.
    touch(1, Phase::Down, kLeft);
    EXPECT_TRUE(near(basePosition(movement()), rest));
}

TEST_F(JoystickMovementTest, TheBaseRestsWhereTheLayoutPutsItAfterTheWindowChanges) {
    touch(0, Phase::Down, kLeft);
    touch(0, Phase::Up, kLeft);
    const Vec2 rest = basePosition(movement());
    // Half the size: everything, the knob's range too, scales by a half.
    world->setScreen(eng::Screen::fit(960, 540));
    h.frame();
    EXPECT_NEAR(basePosition(movement()).x, rest.x * 0.5f, 1e-3f);
    touch(0, Phase::Down, kLeft * 0.5f);
    touch(0, Phase::Move, kLeft * 0.5f + Vec2{-300, 0});
    EXPECT_NEAR(kLeft.x * 0.5f - knobPosition(movement()).x, 1.1f * 108.0f * 0.5f, 1e-3f);
    touch(0, Phase::Up, kLeft * 0.5f);
    EXPECT_NEAR(basePosition(movement()).x, rest.x * 0.5f, 1e-3f);
    EXPECT_NEAR(basePosition(movement()).y, rest.y * 0.5f, 1e-3f);
}

// A level builds its camera and its controls in one go: the camera is not
// switched on yet when the joysticks convert their ranges.
TEST(JoystickRange, IsConvertedWithTheLevelCameraWhenBuiltWithTheScene) {
    vtest::Harness h;
    h->setService<eng::RenderWorld>(std::make_shared<eng::RenderWorld>());
    vastyn::LevelControls controls;
    h.buildScene([&](eng::Engine& e) {
        eng::GameObject& cam = e.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>().setOrthographicSize(6);
        eng::GameObject& panel = e.createObject("CanvasPanel", &e.createObject("Canvases"));
        panel.addComponent<eng::Canvas>();
        controls = vastyn::buildControls(e, panel, {}, {});
    });
    EXPECT_NEAR(controls.movement->maxDistanceGoalStick, 1.1f * 90, 1e-3f);
    EXPECT_NEAR(controls.attack->maxDistanceGoalStick, 1.1f * 90, 1e-3f);
}

}  // namespace
}  // namespace htest
