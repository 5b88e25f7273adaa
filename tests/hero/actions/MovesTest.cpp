/*
 * Plays the hero's ladder climbs, pit jump, jump over a bookcase and somersault on a plain floor
 * with real physics, and checks where he is at given frames. A move starts by a direct call on
 * PlayerAction or by a click on the somersault button; frames are then run until it ends. Around
 * the path, the tests follow the state a move takes and must give back: the input lock, stopMove,
 * damage resistance, the legs' collider and gravity. The last test runs the moves in turn to check
 * the reload request at their end.
 */
#include <cmath>
#include <functional>

#include "ActionsFixture.hpp"
#include "platform/ui/Button.hpp"

namespace atest {
namespace {

// The hero on a plain floor (x -20 to 20 at y 0), a "LevelData" with the
// zombie stand-in, and a wall at x 6 for the somersault to hit.
class Moves : public ActionsFixture {
protected:
    // Boxes are placed by their centre: the floor's top comes to -0.25 + 0.25 = 0, and the wall's
    // left face to 6.5 - 0.5 = 6.
    void SetUp() override {
        box("Floor", {0, -0.25f}, {40, 0.5f}, house.physicsLayers.floorSlab);
        box("Wall", {6.5f, 2}, {1, 4}, house.physicsLayers.wall);
        zombies = &h.make("LevelData").addComponent<CountingZombies>();
        buildHero({0, 0});
    }
    void box(const char* name, Vec2 center, Vec2 size, int layer) {
        eng::GameObject& o = h.make(name);
        o.transform().setPosition({center.x, center.y, 0});
        o.setLayer(layer);
        o.addComponent<eng::BoxCollider2D>(size);
    }
    bool running() const { return action->currentMove() != vastyn::PlayerAction::Move::None; }
};

TEST_F(Moves, ALadderOfTwoAndAHalfTakesThreeWholeStepsThenSnapsToItsTopAndOnlyThenChangesFloor) {
    action->LadderUp({0, 0}, {0, 2.5f}, 1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(controller->stopMove);
    EXPECT_TRUE(resist());
    EXPECT_FALSE(legsOn());
    EXPECT_EQ(body->currentMaxGravityScale(), 0.0f);
    EXPECT_EQ(body->rigid()->gravityScale(), 0.0f) << "the feet's contact ended as they went";
    // Kept as a baseline, since only the one re-plan at the change of floor matters.
    const int replans = zombies->replans;

    // One step every 0.2 s (ten frames), 1 unit each, then the top exactly.
    const float heights[] = {0, 1, 2, 2.5f};
    for (int step = 0; step < 4; ++step) {
        // The first sample comes after five frames, in the middle of a 0.2 s step, so the later
        // ones at 0.3, 0.5 and 0.7 s stay clear of the step boundaries.
        h.frames(step == 0 ? 5 : 10);
        // Each step through the physics may shave a hair off the written position.
        EXPECT_TRUE(htest::near(at(), {0, heights[step]}, 1e-5f)) << "step " << step;
    }
    EXPECT_EQ(info->currentPlatform, 0) << "zombies still look for him below";
    EXPECT_EQ(zombies->replans, replans);
    // The top was reached at 0.6 s and this is 0.82 s, just past one more wait of 0.2 s.
    h.frames(6);  // 0.12 s at the top
    EXPECT_EQ(info->currentPlatform, 1);
    EXPECT_EQ(zombies->replans, replans + 1);
    EXPECT_TRUE(legsOn());
    EXPECT_EQ(body->currentMaxGravityScale(), vastyn::Player::kMaxGravityScale);
    EXPECT_FALSE(resist());
    h.frames(2);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(controller->stopMove);
    EXPECT_FALSE(running());
}

TEST_F(Moves, TheDescentHopsFallsAndEndsStraightBelowItsStartWhateverTheLadderTop) {
    const double t0 = h->time().time();
    // The two points differ in x on purpose: he must keep the 3 of the first and take only the
    // height 0 of the second. He stands at x 0 when the call is made, so the move itself has to
    // put him on the ladder.
    action->LadderDown({3, 5.75f}, {7, 0}, 0);
    float highest = 0;
    // The legs' collider goes off with the move and comes back on landing, which ends the loop.
    // The limit on the clock turns a landing that never comes into a failure instead of an endless
    // loop.
    while (!legsOn() && h->time().time() < 5) {
        h.frame();
        EXPECT_EQ(at().x, 3.0f) << "straight down the ladder";
        highest = std::max(highest, at().y);
    }
    EXPECT_NEAR(highest, 5.75f + 0.15f, 0.02f) << "the hop";
    EXPECT_EQ(at(), (Vec2{3, 0})) << "on the frame he lands";
    EXPECT_EQ(info->currentPlatform, 0);
    EXPECT_NEAR(h->time().time() - t0, 0.1 + 0.5, 0.03) << "a hop of 0.1 s and a fall of 0.5 s";
}

TEST_F(Moves, ThePitJumpFollowsItsCurveFromWhereHeStoodToExactlyItsEnd) {
    struct Case {
        Vec2 p1, p2;
        float facing;
    };
    // One jump to the right and one to the left, so both the curve and the turn are checked in
    // each direction.
    for (const Case& c : {Case{{1.5f, 2}, {4.3f, 0}, 1}, Case{{-1, 1.5f}, {-3.7f, 0}, -1}}) {
        SCOPED_TRACE(c.facing);
        hero->transform().setPosition({0, 0, 0});
        h.frames(2);
        // Read after two frames of settling, because the curve starts from where physics left him.
        const Vec2 p0 = at();
        action->JumpIntoThePit(c.p1, c.p2, 2);
        EXPECT_EQ(facing(), c.facing);
        EXPECT_EQ(hero->transform().eulerAngles().y, c.facing > 0 ? 0.0f : 180.0f);
        EXPECT_FALSE(body->collContact()->enabled());
        h.frames(10);  // 0.2 s before the take-off
        EXPECT_EQ(at(), p0);
        const double t0 = h->time().time();
        // The change to platform 2 marks the landing; the 2 s limit keeps a failed jump from
        // looping for ever.
        while (info->currentPlatform != 2 && h->time().time() < t0 + 2) {
            const float u = static_cast<float>((h->time().time() - t0) / 0.6);
            // The curve is a quadratic Bezier, built by blending twice. In the first case, with p0
            // at (0, 0), u = 0.5 gives a = (0.75, 1) and b = (2.9, 1), and so the point (1.825,
            // 1).
            const Vec2 a = p0 * (1 - u) + c.p1 * u;
            const Vec2 b = c.p1 * (1 - u) + c.p2 * u;
            EXPECT_TRUE(htest::near(at(), a * (1 - u) + b * u, 1e-4f)) << "u " << u;
            h.frame();
        }
        EXPECT_EQ(at(), c.p2) << "lands exactly";
        EXPECT_TRUE(legsOn());
        EXPECT_TRUE(body->collContact()->enabled());
        EXPECT_TRUE(locked()) << "0.15 s on landing";
        h.frames(8);
        EXPECT_FALSE(locked());
        EXPECT_FALSE(resist());
        // Without this the next case would start on platform 2 and its loop would end before
        // checking a single point.
        info->currentPlatform = 0;
    }
}

TEST_F(Moves, JumpingOverLandsBeyondTheBookcaseFacingAwayFromIt) {
    struct Case {
        float from, bookcase, lands, facing;
    };
    hold(-40, 0);  // face left first, so both turns show
    h.frames(3);
    release();
    // He lands 2.2 beyond the bookcase: 1 + 2.2 = 3.2 going right, 1.5 - 2.2 = -0.7 going left.
    // Standing exactly on it he stays at 2 and faces left, as the case before left him.
    for (const Case& c : {Case{0, 1, 3.2f, 1}, Case{3, 1.5f, -0.7f, -1}, Case{2, 2, 2, -1}}) {
        SCOPED_TRACE(c.bookcase);
        hero->transform().setPosition({c.from, 0, 0});
        h.frames(2);
        action->JumpOver(c.bookcase);
        // No frame has run since the call, so the new position is set at once and not reached over
        // the duration.
        EXPECT_NEAR(at().x, c.lands, 1e-5f);
        EXPECT_EQ(facing(), c.facing);
        EXPECT_TRUE(locked());
        EXPECT_TRUE(controller->stopMove);
        EXPECT_TRUE(resist());
        h.seconds(action->defaultDurationJumpOver + 0.04);
        EXPECT_FALSE(locked());
        EXPECT_FALSE(controller->stopMove);
        EXPECT_FALSE(resist());
    }
}

TEST_F(Moves, TheSomersaultNeedsMoreEnergyThanItCostsAndRollsForItsDuration) {
    const int cost = action->energyOnSomersault;
    // Leaves exactly the cost, the largest amount that must still be refused.
    energy->EnergyConsumption(energy->energy - cost);
    controls.somersault->onClick.raise();
    EXPECT_FALSE(action->somersault()) << "energy equal to the cost is not enough";
    EXPECT_EQ(energy->currentEnergy(), cost);

    energy->Reborn();
    // Leaves one point more than the cost, the smallest amount that is enough, so 1 remains after
    // the roll is paid for.
    energy->EnergyConsumption(energy->energy - cost - 1);
    // Far from the wall at x 6, so the roll ends by its duration and not by a hit.
    hero->transform().setPosition({-10, 0, 0});
    h.frame();
    controls.somersault->onClick.raise();
    EXPECT_TRUE(action->somersault());
    EXPECT_EQ(energy->currentEnergy(), 1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(resist());
    EXPECT_TRUE(legsOn()) << "the roll leaves gravity and the feet alone";
    controls.somersault->onClick.raise();
    EXPECT_EQ(energy->currentEnergy(), 1) << "the locked button does nothing";

    h.frames(10);
    EXPECT_GT(at().x, -10.5f + 1) << "the push slides him on";
    // The ten frames above already used 0.2 s, so this runs to one frame past the end.
    h.seconds(action->defaultDurationSomersault - 0.2 + 0.02);
    EXPECT_FALSE(action->somersault());
    EXPECT_FALSE(locked());
    EXPECT_FALSE(resist());
    EXPECT_FALSE(controller->stopMove);
}

TEST_F(Moves, ASomersaultIntoAWallEndsAtOnceFacingTheSameWayAndStandingStill) {
    // Two units short of the wall's face, near enough to hit it during the roll.
    hero->transform().setPosition({4, 0, 0});
    h.frame();
    controls.somersault->onClick.raise();
    ASSERT_TRUE(action->somersault());
    ASSERT_TRUE(until([&] { return !action->somersault(); }, 20, "the roll ends on the wall"));
    EXPECT_LT(h->time().time(), 10) << "well before its time";
    EXPECT_EQ(body->rigid()->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(facing(), 1.0f);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(resist());
    EXPECT_FALSE(controller->stopMove);
}

// A reload cut by a climb no longer counts as running: a touch on the attack
// joystick halfway up cannot unlock the controls.
TEST_F(Moves, ALadderDropsARunningReloadSoTheAttackJoystickCannotUnlockInputMidClimb) {
    reload->reloading = true;
    action->LadderUp({0, 0}, {0, 5.75f}, 1);
    EXPECT_EQ(weapons->cancels, 1);
    EXPECT_FALSE(reload->reloading);
    // 0.3 s in, past the first step of a climb that needs six.
    h.frames(15);
    touch(1, Phase::Down, kRight);
    EXPECT_TRUE(locked()) << "still climbing";
    EXPECT_EQ(reload->stops, 0);
    touch(1, Phase::Up, kRight);
    h.seconds(1.5);
    EXPECT_FALSE(locked());
}

// Every move ends by asking an empty weapon to reload; the weapon's own check
// decides. A weapon with bullets is left alone.
TEST_F(Moves, EveryMoveEndsByAskingAnEmptyWeaponToReload) {
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"ladder up", [&] { action->LadderUp({0, 0}, {0, 1.5f}, 0); }},
        {"ladder down", [&] { action->LadderDown({0, 1.5f}, {0, 0}, 0); }},
        {"pit", [&] { action->JumpIntoThePit({1, 1}, {2, 0}, 0); }},
        {"jump over", [&] { action->JumpOver(at().x - 1); }},
        {"somersault", [&] { controls.somersault->onClick.raise(); }},
        {"somersault into the wall", [&] {
             hero->transform().setPosition({4, 0, 0});
             controls.somersault->onClick.raise();
         }},
    };
    // An empty and a loaded weapon for each move: the first must bring exactly one request, the
    // second none.
    for (int bullets : {0, 5})
        for (const auto& [name, start] : moves) {
            SCOPED_TRACE(std::string(name) + ", bullets " + std::to_string(bullets));
            hero->transform().setPosition({0, 0, 0});
            // The somersaults spend energy, so it is refilled each time or a later roll might be
            // refused.
            energy->Reborn();
            h.frames(2);
            weapons->bullets = bullets;
            // Cleared after the settling frames, so only requests made from the start of the move
            // are counted.
            weapons->reloads = 0;
            start();
            EXPECT_TRUE(running());
            EXPECT_EQ(weapons->reloads, 0) << "not before the end";
            ASSERT_TRUE(until([&] { return !running(); }, 200, name));
            EXPECT_EQ(weapons->reloads, bullets == 0 ? 1 : 0);
            h.frames(2);
        }
}

}  // namespace
}  // namespace atest
