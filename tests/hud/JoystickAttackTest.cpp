#include <cmath>

#include "ControlsFixture.hpp"
#include "hud/UIAttackPanelController.hpp"

namespace htest {
namespace {

class JoystickAttackTest : public ControlsFixture {
protected:
    void SetUp() override {
        // 1.25 units of the size-5 camera: a 135-pixel range, a firing radius of exactly 90.
        vastyn::ControlsTuning t;
        t.attackStickRange = 1.25f;
        build(t);
    }
    std::string field() {
        return spriteName(attack()
                              .gameObject()
                              .getComponent<vastyn::UIAttackPanelController>()
                              ->imageJoystickField.get());
    }
};

TEST_F(JoystickAttackTest, FiresBeyondTwoThirdsOfTheRangeStrictlyBothWays) {
    ASSERT_EQ(attack().attackDistance, 8100.0f);
    touch(1, Phase::Down, kRight);
    EXPECT_EQ(events.take(), "aim ");
    struct Step {
        float r;
        const char* events;
        bool firing;
    } steps[] = {
        {90, "", false},  // on the radius: nothing changes
        {90.5f, "fire ", true},
        {200, "", true},  // the knob stops at its range, the finger does not
        {90, "", true},   // on the radius again: still firing
        {89.5f, "/fire ", false},
        {95, "fire ", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.r);
        touch(1, Phase::Move, kRight + Vec2{0, -s.r});
        EXPECT_EQ(events.take(), s.events);
        EXPECT_EQ(attack().attack(), s.firing);
        EXPECT_EQ(field(), s.firing ? "firing" : "not firing");
    }
    EXPECT_NEAR(kRight.y - knobPosition(attack()).y, 95, 1e-3f);
    // Lifting the finger ends the firing first, then the aiming.
    touch(1, Phase::Up, kRight);
    EXPECT_EQ(events.take(), "/fire /aim ");
    EXPECT_FALSE(attack().aiming());
    EXPECT_EQ(field(), "not firing");
}

TEST_F(JoystickAttackTest, AnEmptyMagazineIgnoresTheTouchAndEndsAimingInProgress) {
    magazine->bullets = 0;
    touch(1, Phase::Down, kRight);
    touch(1, Phase::Move, kRight + Vec2{100, 0});
    EXPECT_EQ(events.take(), "");
    EXPECT_FALSE(attack().aiming());
    touch(1, Phase::Up, kRight);

    magazine->bullets = 1;
    touch(1, Phase::Down, kRight);
    touch(1, Phase::Move, kRight + Vec2{100, 0});
    EXPECT_EQ(events.take(), "aim fire ");
    magazine->bullets = 0;  // the last shot went out
    touch(1, Phase::Move, kRight + Vec2{110, 0});
    EXPECT_EQ(events.take(), "/fire /aim ");
    EXPECT_FALSE(attack().attack());
    EXPECT_EQ(attack().targetDirection(), (Vec2{0, 0}));
    EXPECT_TRUE(near(basePosition(attack()), attack().restScreenPosition()));
}

TEST_F(JoystickAttackTest, TouchingDuringAReloadCancelsItAndUnlocksInput) {
    // The reload has locked input.
    vastyn::InterfaceController::clickAvailable = false;
    touch(1, Phase::Down, kRight);
    EXPECT_EQ(events.take(), "") << "locked, and no reload to cut short";
    reload->reloading = true;
    touch(1, Phase::Move, kRight + Vec2{20, 0});
    EXPECT_EQ(reload->stops, 1);
    EXPECT_TRUE(vastyn::InterfaceController::clickAvailable);
    EXPECT_EQ(events.take(), "aim ");
    touch(1, Phase::Up, kRight);
    events.take();

    vastyn::InterfaceController::clickAvailable = false;
    reload->reloading = true;
    touch(2, Phase::Down, kRight);
    EXPECT_EQ(reload->stops, 2);
    EXPECT_TRUE(vastyn::InterfaceController::clickAvailable);
    EXPECT_TRUE(attack().aiming());
    EXPECT_EQ(basePosition(attack()), kRight);

    // Locked without a reload: lifting leaves the aiming alone, a drag ends it.
    vastyn::InterfaceController::clickAvailable = false;
    touch(2, Phase::Up, kRight);
    EXPECT_TRUE(attack().aiming());
    touch(3, Phase::Down, kRight);
    touch(3, Phase::Move, kRight + Vec2{20, 0});
    EXPECT_FALSE(attack().aiming());
    EXPECT_EQ(reload->stops, 2);
}

TEST_F(JoystickAttackTest, TheAimNeverTurnsSteeperThanTheClampNorVertical) {
    struct Case {
        Vec2 pull;
        Vec2 target;
    } cases[] = {
        {{60, 0}, {1, 0}},
        {{-30, 30}, {-std::sqrt(0.5f), std::sqrt(0.5f)}},
        {{10, 60}, {0.5f, 60 / std::sqrt(3700.0f)}},  // x held at 0.5, y as it was
        {{-10, -60}, {-0.5f, -60 / std::sqrt(3700.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull.x);
        touch(1, Phase::Down, kRight);
        touch(1, Phase::Move, kRight + c.pull);
        EXPECT_NEAR(attack().targetDirection().x, c.target.x, 1e-5f);
        EXPECT_NEAR(attack().targetDirection().y, c.target.y, 1e-5f);
        touch(1, Phase::Up, kRight);
    }
    // Straight up keeps the smoothed aim as the target.
    touch(1, Phase::Down, kRight);
    touch(1, Phase::Move, kRight + Vec2{-60, 60});
    h.frames(60);
    touch(1, Phase::Move, kRight + Vec2{0, 60});
    const Vec2 held = attack().direction();
    EXPECT_EQ(attack().targetDirection(), held);
    EXPECT_NEAR(held.x, -std::sqrt(0.5f), 1e-3f) << "still leaning the way it was";
}

TEST_F(JoystickAttackTest, TheAimStartsAlongTheFacingAndFollowsAtSevenPerSecond) {
    player->transform().setEulerAngles({0, 180, 0});  // facing left
    finger(1, Phase::Down, kRight);
    finger(1, Phase::Move, kRight + Vec2{60, 0});
    // Routed before this frame's smoothing: one step of 7 x 1/60 from (-1, 0) towards (1, 0).
    h.frame();
    const float k = 7.0f / 60.0f;
    EXPECT_NEAR(attack().direction().x, -1 + 2 * k, 1e-5f);
    EXPECT_EQ(attack().direction().y, 0);
    h.frame();
    EXPECT_NEAR(attack().direction().x, -1 + 2 * k + (2 - 2 * k) * k, 1e-5f);

    // While firing, 0.55 of that.
    touch(1, Phase::Move, kRight + Vec2{0, 100});  // vertical: the target stays where the aim is
    const Vec2 from = attack().direction();
    touch(1, Phase::Move, kRight + Vec2{-100, 0});
    ASSERT_TRUE(attack().attack());
    EXPECT_NEAR(attack().direction().x, from.x + (-1 - from.x) * k * 0.55f, 1e-5f);

    // A long frame (0.3 x 3.85 > 1) closes the whole gap, never more.
    h.setFrameDelta(0.3);
    h.frame();
    EXPECT_NEAR(attack().direction().x, -1, 1e-6f);
    EXPECT_EQ(attack().direction().y, 0);
}

}  // namespace
}  // namespace htest
