#include "WeaponsFixture.hpp"

namespace wtest {
namespace {

class Switching : public WeaponsFixture {
protected:
    // Endless 0, limited 1 to 4, every one loaded.
    void armFive() {
        arm({{.endless = true, .capacity = 12, .reserve = 0}, {}, {}, {}, {}});
        for (int i = 1; i < 5; ++i) setBullets(i, 30, 10);
        manager->SwitchWeaponEvent.subscribe([this] { ++switches; });
    }
    // To weapon `i` by switching forward while all are usable.
    void goTo(int i) {
        while (manager->currentWeapon() != i) manager->NextWeapon();
        // Ten frames of 0.02 s make 0.2 s, longer than the 0.15 s switch pose.
        h.frames(10);
    }
    int switches = 0;
};

TEST_F(Switching, WrapsBothWaysSkipsDryLimitedWeaponsAndNeverEndlessOnes) {
    struct Case {
        int start, step;
        std::vector<int> dry;  // limited weapons with nothing left; 0 is endless and stays
        int end;
    } cases[] = {
        {4, 1, {}, 0},      {0, -1, {}, 4}, {2, 1, {}, 3},  {0, 1, {1, 2}, 3}, {3, 1, {4}, 0},
        {0, -1, {4, 3}, 2}, {1, -1, {}, 0}, {4, 1, {0}, 0},  // "dry" endless: an empty magazine
                                                             // still counts
    };
    armFive();
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start) + " by " + std::to_string(c.step));
        // Refilled before goTo, which steps with NextWeapon and would loop for ever if its target
        // were dry from an earlier case.
        for (int i = 1; i < 5; ++i) setBullets(i, 30, 10);
        setBullets(0, 12, 0);
        goTo(c.start);
        for (int i : c.dry) setBullets(i, 0, 0);
        // Counted only now, as goTo makes switches of its own.
        const int before = switches;
        const int sounds = played("switch");
        if (c.step > 0)
            manager->NextWeapon();
        else
            manager->PreviousWeapon();
        EXPECT_EQ(manager->currentWeapon(), c.end);
        // Skipped slots are not reported: from 0 forward with 1 and 2 dry, the manager lands on 3
        // with one event and one sound.
        EXPECT_EQ(switches, before + 1);
        EXPECT_EQ(played("switch"), sounds + 1);
        h.seconds(0.7);  // an empty endless magazine reloads on selection
    }
}

TEST_F(Switching, WithNothingLeftToFireFiringStopsAndTheWeaponStays) {
    // A set without an endless weapon, every one dry: one round, then nothing.
    arm({{}, {}, {}});
    manager->SwitchWeaponEvent.subscribe([this] { ++switches; });
    h.seconds(0.7);  // weapon 0's first reload
    setBullets(0, 1, 0);
    setBullets(1, 0, 0);
    setBullets(2, 0, 0);
    fire();
    ASSERT_TRUE(weapon(0).firing());
    setBullets(0, 0, 0);
    const int sounds = played("switch");
    manager->NextWeapon();
    manager->PreviousWeapon();
    EXPECT_EQ(manager->currentWeapon(), 0);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(played("switch"), sounds);
    EXPECT_FALSE(weapon(0).firing());
    EXPECT_FALSE(attack().aiming()) << "an empty magazine cannot aim";
}

TEST_F(Switching, NoWeaponsAtAllIsNoWeaponAndNothingToSwitch) {
    arm({});
    EXPECT_EQ(manager->GetCurrentWeapon(), nullptr);
    EXPECT_EQ(manager->currentBulletsInMagazine(), 0);
    manager->NextWeapon();
    manager->PreviousWeapon();
    manager->ReloadAmmo();
    // Index 0 is also the answer for an empty set, so only a null GetCurrentWeapon tells that
    // there is no weapon.
    EXPECT_EQ(manager->currentWeapon(), 0);
    aim();
    EXPECT_FALSE(attack().aiming());
}

TEST_F(Switching, SlotsOutsideTheSetAreNone) {
    armFive();
    for (int i : {-1, 5, 15}) EXPECT_EQ(manager->GetNumberWeapon(i), nullptr) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(magazine(i).numberWeapon(), i);
}

TEST_F(Switching, AnEmptyMagazineReloadsOnSelection) {
    arm({{.endless = true, .capacity = 12, .reserve = 0}, {}});
    EXPECT_EQ(bullets(1), "0/90") << "limited weapons start the level empty";
    manager->NextWeapon();
    EXPECT_TRUE(animation->reloadAmmo());
    EXPECT_EQ(bodyFrame(), "w1 reload 0") << "the reload replaced the switch pose";
    h.seconds(0.7);
    // The refill moved 30 of the 90 reserve bullets into the magazine.
    EXPECT_EQ(bullets(1), "30/60");
    EXPECT_EQ(bodyFrame(), "w1 idle 0");
    // With nothing to reload, a standing switch shows its pose for 0.15 s.
    manager->NextWeapon();
    EXPECT_EQ(bodyFrame(), "switch pose");
    // Eight frames are 0.16 s, just past the pose.
    h.frames(8);
    EXPECT_EQ(bodyFrame(), "w0 idle 0");
}

TEST_F(Switching, WhileFiringTheNextWeaponFiresInTheSameFrameOrReloadsIfEmpty) {
    armFive();
    // Empty but with a reserve, so slot 2 is not skipped as dry and has to reload when chosen.
    setBullets(2, 0, 10);
    fire();
    ASSERT_TRUE(weapon(0).firing());
    const int shots1 = weapon(1).shots();
    manager->NextWeapon();
    EXPECT_FALSE(weapon(0).firing());
    EXPECT_TRUE(weapon(1).firing());
    EXPECT_EQ(weapon(1).shots(), shots1 + 1) << "its first shot at once";
    EXPECT_EQ(weaponFrame(), "w1 attack 0") << "with its own attack frames";
    EXPECT_EQ(bodyFrame(), "aim body");

    // Drops the events of the first switch, so the next take holds those of the second alone.
    events.take();
    manager->NextWeapon();
    EXPECT_FALSE(weapon(1).firing());
    EXPECT_FALSE(weapon(2).firing());
    EXPECT_EQ(events.take(), "/fire /aim ") << "a reload ends aiming and firing";
    EXPECT_EQ(bodyFrame(), "w2 reload 0");
    h.seconds(0.7);
    // A reserve of 10 cannot fill the 30 places: all of it goes in and none is left.
    EXPECT_EQ(bullets(2), "10/0");
}

TEST_F(Switching, SwitchingPutsTheShotPointAtTheNewMuzzle) {
    arm({{.endless = true, .positionShot = {0.5f, 0.1f}}, {.positionShot = {1.2f, -0.05f}}});
    // The reference is held across the switch, so the same child must be moved and not replaced.
    eng::GameObject& laser = *hand().findChild("Laser");
    EXPECT_EQ(laser.transform().localPosition(), (eng::Vec3{0.5f, 0.1f, 0}));
    manager->NextWeapon();
    EXPECT_EQ(laser.transform().localPosition(), (eng::Vec3{1.2f, -0.05f, 0}));
}

}  // namespace
}  // namespace wtest
