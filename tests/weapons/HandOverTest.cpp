// Where the weapons, the hero's animation and his moves hand the body to each
// other: the level's first frame, a switch while running, reloads cut by moves.
#include "WeaponsFixture.hpp"

namespace wtest {
namespace {

class HandOver : public WeaponsFixture {
protected:
    // Weapon 0 endless, weapon 1 limited (30, 90 in reserve, empty).
    void armTwo() { arm({{.endless = true, .capacity = 12, .reserve = 0}, {}}); }
};

class FirstFrame : public WeaponsFixture, public ::testing::WithParamInterface<bool> {};

// An empty limited weapon must begin its reload as the level starts, and setting up the hero must
// not cover it with the standing cycle. The parameter swaps the order in which the two are made,
// so neither may rely on being last.
TEST_P(FirstFrame, ALimitedWeaponZeroReloadsAtTheLevelStartWhicheverIsMadeFirst) {
    arm({{.capacity = 30, .reserve = 90}}, /*weaponsFirst=*/GetParam());
    EXPECT_TRUE(animation->reloadAmmo());
    EXPECT_EQ(bodyFrame(), "w0 reload 0") << "the standing cycle did not replace it";
    h.seconds(0.7);
    // The magazine of 30 is filled from the 90 in reserve, which leaves 60.
    EXPECT_EQ(bullets(0), "30/60");
    EXPECT_FALSE(animation->reloadAmmo());
    EXPECT_EQ(bodyFrame(), "w0 idle 0");
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, FirstFrame, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WeaponsFirst" : "HeroFirst";
});

TEST_F(HandOver, ASwitchToAnEmptyWeaponWhileRunningReloadsToTheEndThenRunsOn) {
    armTwo();
    hold(40, 0);
    manager->NextWeapon();
    EXPECT_TRUE(animation->reloadAmmo());
    h.seconds(0.3);  // past the 0.15 s of the switch pose
    EXPECT_TRUE(animation->reloadAmmo());
    // The prefix is enough here: which reload frame shows depends on the timing, but it has to be
    // one of weapon 1's.
    EXPECT_EQ(bodyFrame().rfind("w1 reload", 0), 0u) << bodyFrame();
    EXPECT_EQ(legsFrame().rfind("legs run", 0), 0u) << "the legs run on";
    h.seconds(0.4);
    EXPECT_EQ(bullets(1), "30/60");
    EXPECT_FALSE(animation->reloadAmmo()) << "no reload left flagged for good";
    EXPECT_EQ(bodyFrame().rfind("w1 run", 0), 0u) << bodyFrame();
    // And the next reload is not refused as one already running.
    setBullets(1, 3, 60);
    manager->ReloadAmmo();
    EXPECT_TRUE(animation->reloadAmmo());
}

TEST_F(HandOver, AClimbBegunMidReloadDropsItAndStaysLockedWhenTheJoystickIsTouched) {
    armTwo();
    manager->NextWeapon();
    h.seconds(0.7);
    setBullets(1, 7, 60);
    manager->ReloadAmmo();
    // 0.1 s in, the reload is still under way when the climb takes the body.
    h.frames(5);
    action->LadderUp({0, 0}, {0, 2}, 0);
    EXPECT_FALSE(animation->reloadAmmo()) << "the climb dropped it";
    // On the ground a touch to aim may cut a reload and free the hero. Here the lock belongs to
    // the climb, so it must hold.
    aim();
    EXPECT_TRUE(locked()) << "the touch is not taken for a reload to cut";
    EXPECT_FALSE(attack().aiming());
    ASSERT_TRUE(until([&] { return !locked(); }, 200, "the end of the climb"));
    // Bullets move when a reload completes, so a dropped one leaves both counts as they were. With
    // 7 left, no new reload starts after the climb.
    EXPECT_EQ(bullets(1), "7/60") << "nothing loaded";
    EXPECT_EQ(bodyFrame(), "w1 idle 0");
}

TEST_F(HandOver, AMoveThatCutAnEmptyMagazinesReloadStartsItAgain) {
    armTwo();
    manager->NextWeapon();
    ASSERT_TRUE(animation->reloadAmmo());
    // The roll drops the reload just as a climb does, but this magazine is empty, so its end must
    // start the reload again from the beginning.
    action->Somersault();
    EXPECT_FALSE(animation->reloadAmmo());
    EXPECT_EQ(bodyFrame(), "somersault 0");
    ASSERT_TRUE(until([&] { return !locked(); }, 100, "the end of the roll"));
    EXPECT_TRUE(animation->reloadAmmo()) << "an empty gun is never left waiting";
    h.seconds(0.7);
    EXPECT_EQ(bullets(1), "30/60");
}

TEST_F(HandOver, MissingFramesEndTheirCyclesAtOnceAndCountsNeverGoBelowZero) {
    arm({{.endless = true}, {.reloadFrames = 0}});
    // No frames at all for weapon 1, nor for the hero's legs running.
    weapon(1).spritesIdle.clear();
    // The lists are emptied on the weapon in hand, after arm has filled them, so every cycle that
    // starts from here on has no first frame to show.
    weapon(1).spritesRun.clear();
    weapon(1).spritesAttack.clear();
    animation->spritesLegsRun.clear();
    EXPECT_EQ(weapon(1).GetDurationIdleAnimation(), 0.0f);
    EXPECT_EQ(weapon(1).GetDurationAttackAnimation(), 0.0f);
    EXPECT_EQ(weapon(1).GetLastSpriteAttack(), nullptr);

    manager->NextWeapon();
    // No frame is stepped after the switch, so the 30 bullets must have been loaded within the
    // call.
    EXPECT_EQ(bullets(1), "30/60") << "a reload without frames is over as it begins";
    EXPECT_FALSE(animation->reloadAmmo());
    hold(40, 0);
    fire();
    // Running and firing for 0.4 s with nothing to draw: the cycles must neither index into an
    // empty list nor stop the weapon from firing.
    h.frames(20);
    EXPECT_TRUE(weapon(1).firing());
    release();
    stopAiming();
    h.frames(5);

    // Both setters hold their counts at zero or above, so -3 and -1 read as "0/0" and the magazine
    // counts as empty.
    magazine(1).setCurrentBulletsInMagazine(-3);
    magazine(1).setCurrentBullets(-1);
    EXPECT_EQ(bullets(1), "0/0");
    EXPECT_TRUE(magazine(1).empty());
    aim();
    EXPECT_FALSE(attack().aiming()) << "an empty magazine cannot aim";
}

}  // namespace
}  // namespace wtest
