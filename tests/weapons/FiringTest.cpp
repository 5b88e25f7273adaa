/*
 * Times the shots in game time, follows the attack frames and checks how the weapon turns with the
 * aim. Upgrades are made on a template before arm is called, and their effect is then read from
 * the weapon in its slot, so they also prove that the copy takes them along. One game frame is
 * 0.02 s, which is what the frame counts rest on.
 */
#include <cmath>

#include "WeaponsFixture.hpp"
#include "weapons/SpritePlayerWeapon.hpp"

namespace wtest {
namespace {

class Firing : public WeaponsFixture {};

// The template's 60 shots a minute are one a second. An upgrade to 120 halves that to 0.5 s, while
// 0 and -5 must leave it at 1 s.
TEST_F(Firing, TheFireRateUpgradeSetsTheShotIntervalAndIgnoresRatesOfZeroOrLess) {
    struct Case {
        int upgrade;
        double interval;
    } cases[] = {{120, 0.5}, {0, 1.0}, {-5, 1.0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        eng::GameObject& t = weaponTemplate(static_cast<int>(i), {.shotsPerMinute = 60});
        t.getComponent<vastyn::BaseWeapon>()->UpgradeFireRate(cases[i].upgrade);
        data->prefabsWeapons.emplace_back(&t);
    }
    // A limited weapon 0 would begin with a reload as the level starts; an endless one is ready
    // for the first measurement. It has to be set before arm.
    data->prefabsWeapons.front()->getComponent<vastyn::Magazine>()->endlessAmmo = true;
    arm({});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int slot = static_cast<int>(i);
        SCOPED_TRACE(cases[i].upgrade);
        setBullets(slot, 30, 0);
        fire();
        // Game time of each shot, from the first, which comes at once.
        std::vector<double> at{h->time().time()};
        ASSERT_EQ(weapon(slot).shots(), 1);
        // 55 frames are 1.1 s: past the shot due at 1 s and short of the one that would come at
        // 1.5 s.
        for (int f = 0; f < 55; ++f) {
            h.frame();
            // The list holds one time for each shot seen so far, so a higher count means a new
            // shot in this frame.
            if (weapon(slot).shots() > static_cast<int>(at.size())) at.push_back(h->time().time());
        }
        stopAiming();
        ASSERT_EQ(at.size(), cases[i].interval < 1 ? 3u : 2u) << "shots at 0, 0.5 and 1 s";
        for (size_t k = 1; k < at.size(); ++k)
            EXPECT_NEAR(at[k] - at[k - 1], cases[i].interval, 1e-6);
        EXPECT_EQ(played("w" + std::to_string(slot) + " shot"), weapon(slot).shots())
            << "a sound per shot";
        manager->NextWeapon();
        h.frames(2);
    }
}

TEST_F(Firing, TheOtherUpgradesReplaceTheirStatOnTheTemplate) {
    eng::GameObject& t = weaponTemplate(0, {.endless = true, .reserve = 0});
    auto& w = *t.getComponent<vastyn::BaseWeapon>();
    w.UpgradeDamage(44);
    w.UpgradeSpread(25);
    w.UpgradeMagazin(18);
    w.setEliteStatus(true);
    data->prefabsWeapons.emplace_back(&t);
    arm({});
    EXPECT_EQ(weapon(0).damage, 44);
    // The upgrade is given in hundredths: 25 becomes 0.25.
    EXPECT_FLOAT_EQ(weapon(0).dispersion, 0.25f);
    EXPECT_EQ(magazine(0).maxCountBullets, 18);
    EXPECT_EQ(bullets(0), "18/0") << "an endless copy starts full";
    EXPECT_TRUE(weapon(0).eliteStatus());
}

TEST_F(Firing, TheAttackFramesCycleOncePerShotAndStopOnTheirLastFrame) {
    arm({{.endless = true, .shotsPerMinute = 100}});  // 0.6 s a shot, 0.2 s a frame
    fire();
    EXPECT_EQ(weaponFrame(), "w0 attack 0");
    h.frames(10);
    EXPECT_EQ(weaponFrame(), "w0 attack 1");
    // Thirty frames in all are 0.6 s, when the next shot falls due and its cycle starts over at
    // frame 0.
    h.frames(20);
    EXPECT_EQ(weaponFrame(), "w0 attack 0");
    EXPECT_EQ(weapon(0).shots(), 2);
    touch(1, Phase::Move, kRight + Vec2{20, 0});  // back inside the firing radius
    EXPECT_FALSE(weapon(0).firing());
    EXPECT_EQ(weaponFrame(), "w0 attack 2");
    EXPECT_TRUE(attack().aiming());
}

// The weapon in his hands points along the aim and is never upside down,
// whichever way he faces; the muzzle turns with it. Axes, not angles.
TEST_F(Firing, TheWeaponInHandPointsAlongTheAimAndNeverUpsideDown) {
    // A muzzle exactly one unit ahead makes its offset from the hand equal to the aim direction,
    // so the two can be compared directly.
    arm({{.endless = true, .positionShot = {1, 0}}});
    aim();
    auto& sprite = *hand().getComponent<vastyn::SpritePlayerWeapon>();
    eng::GameObject& laser = *hand().findChild("Laser");
    const Vec2 aims[] = {{1, 0},  {0.6f, 0.8f},  {0.8f, -0.6f},
                         {-1, 0}, {-0.6f, 0.8f}, {-0.8f, -0.6f}};
    for (float facing : {1.0f, -1.0f}) {
        // Half a turn about the vertical axis points his own x axis to the left, so an aim that
        // isn't converted to his frame would come out mirrored.
        hero->transform().setEulerAngles({0, facing > 0 ? 0.0f : 180.0f, 0});
        for (Vec2 d : aims) {
            SCOPED_TRACE("facing " + std::to_string(facing) + ", aim (" + std::to_string(d.x) +
                         ", " + std::to_string(d.y) + ")");
            sprite.Aim(d);
            const eng::Vec3 right = hand().transform().right();
            const eng::Vec3 up = hand().transform().up();
            EXPECT_TRUE(htest::near(right.xy(), d, 1e-4f));
            EXPECT_NEAR(right.z, 0, 1e-4f);
            // For an upright weapon this height is the size of the aim's x, at least 0.6 in the
            // table, and upside down it would be negative, so 0.5 tells the two apart.
            EXPECT_GT(up.y, 0.5f) << "the top of the weapon stays up";
            // A dot product of zero means that the weapon's up is at right angles to the aim.
            EXPECT_NEAR(up.x * d.x + up.y * d.y, 0, 1e-4f);
            const eng::Vec3 muzzle = laser.transform().position() - hand().transform().position();
            EXPECT_TRUE(htest::near(muzzle.xy(), d, 1e-4f));
        }
        // Straight up or down only turns it in his own frame.
        sprite.Aim({0, 1});
        const eng::Vec3 along = hero->transform().transformDirection({0, 1, 0});
        EXPECT_TRUE(htest::near(hand().transform().right().xy(), along.xy(), 1e-4f));
    }

    // In play it follows the joystick's smoothed aim each frame.
    hero->transform().setEulerAngles({0, 0, 0});
    touch(1, Phase::Move, kRight + Vec2{-60, 60});
    // 1.2 s gives the smoothed aim time to come round to the upper left.
    h.frames(60);
    const Vec2 d = attack().direction();
    EXPECT_LT(d.x, 0);
    // The joystick's direction needn't have length 1, while the weapon's axis does.
    EXPECT_TRUE(htest::near(hand().transform().right().xy(), d.normalized(), 1e-3f));
}

}  // namespace
}  // namespace wtest
