/*
 * Checks when a reload moves rounds from the reserve to the magazine, and what interrupts it. Each
 * test sets the two counts by hand, asks the manager to reload, then follows the animation's flag,
 * the body's frame and the counts. The rounds move only at the end of the animation, so a reload
 * cut short by aiming changes neither count. The other way round, a reload asked for while he aims
 * ends the aiming and plays through.
 */
#include "WeaponsFixture.hpp"

namespace wtest {
namespace {

// Weapon 0 endless (12), weapon 1 limited (30), both loaded before each case.
class Reload : public WeaponsFixture {
protected:
    void SetUp() override {
        arm({{.endless = true, .capacity = 12, .reserve = 0},
             {.endless = false, .capacity = 30, .reserve = 100}});
    }
};

TEST_F(Reload, AReloadMovesWhatFitsFromTheReserveAndOnlyWhenItCan) {
    // With room for 30, 7/100 takes the 23 that fit and leaves 77, while 7/10 can take only 10 and
    // ends at 17/0.
    struct Case {
        int slot, inMagazine, inReserve;
        const char* after;
        bool plays;
    } cases[] = {
        {1, 7, 100, "30/77", true}, {1, 7, 10, "17/0", true}, {1, 30, 50, "30/50", false},  // full
        {1, 0, 0, "0/0", false},  // nothing to load
        {0, 3, 0, "12/0", true},  // endless: no reserve needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inMagazine) + "/" + std::to_string(c.inReserve));
        // With two weapons, one step always reaches the other, from the last back to the first as
        // well.
        if (manager->currentWeapon() != c.slot) manager->NextWeapon();
        h.frames(40);
        setBullets(c.slot, c.inMagazine, c.inReserve);
        // The sound count runs on across cases, so each compares with its own start.
        const int sounds = played("w" + std::to_string(c.slot) + " reload");
        manager->ReloadAmmo();
        EXPECT_EQ(animation->reloadAmmo(), c.plays);
        if (c.plays) {
            EXPECT_EQ(bodyFrame(), "w" + std::to_string(c.slot) + " reload 0");
            EXPECT_EQ(bullets(c.slot),
                      std::to_string(c.inMagazine) + "/" + std::to_string(c.inReserve))
                << "nothing moves until the last frame has been shown";
        }
        h.seconds(0.7);
        EXPECT_EQ(bullets(c.slot), c.after);
        EXPECT_FALSE(animation->reloadAmmo());
        EXPECT_EQ(played("w" + std::to_string(c.slot) + " reload"), sounds + (c.plays ? 1 : 0));
    }
}

TEST_F(Reload, AimingCutsAReloadShortAndNothingLoads) {
    manager->NextWeapon();
    h.frames(40);
    setBullets(1, 7, 100);
    manager->ReloadAmmo();
    h.frames(15);  // half way through the frames
    aim();
    EXPECT_FALSE(animation->reloadAmmo());
    EXPECT_EQ(bodyFrame(), "aim body");
    h.seconds(1);
    EXPECT_EQ(bullets(1), "7/100") << "its callback never ran";
    stopAiming();
    EXPECT_EQ(bodyFrame(), "w1 idle 0");

    // Asked again, it plays to its end; it ends the aiming it finds, and that
    // end leaves its frames playing.
    aim();
    manager->ReloadAmmo();
    EXPECT_FALSE(attack().aiming());
    EXPECT_FALSE(hand().activeInHierarchy());
    EXPECT_EQ(bodyFrame(), "w1 reload 0");
    h.seconds(0.7);
    EXPECT_EQ(bullets(1), "30/77");
    EXPECT_EQ(bodyFrame(), "w1 idle 0");
}

TEST_F(Reload, TouchingTheJoystickWithInputLockedCutsTheReloadAndUnlocks) {
    manager->NextWeapon();
    h.frames(40);
    setBullets(1, 7, 100);
    manager->ReloadAmmo();
    // Locks the input in mid-reload; the touch below must both end the reload and lift the lock.
    vastyn::InterfaceController::clickAvailable = false;
    h.frames(5);
    aim();
    EXPECT_FALSE(animation->reloadAmmo());
    EXPECT_TRUE(attack().aiming());
    EXPECT_FALSE(locked());
    h.seconds(1);
    EXPECT_EQ(bullets(1), "7/100");
}

}  // namespace
}  // namespace wtest
