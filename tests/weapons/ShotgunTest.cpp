// The shotguns' fans of pellets and their reloads, against real Box2D.
#include <cmath>

#include "WeaponsFixture.hpp"

namespace wtest {
namespace {

class Shotgun : public WeaponsFixture {
protected:
    static Kit shotgun(Type type = Type::Shotgun, bool elite = false, int spread = 100) {
        return {.endless = false,
                .capacity = 6,
                .reserve = 30,
                .shotsPerMinute = 60,
                .reloadSeconds = 0.1f,
                .reloadFrames = 1,
                .type = type,
                .damage = 100,
                .spread = spread,
                .shells = 6,
                .killingDistance = 5,
                .elite = elite};
    }
    // Aims right, settles, then pulls the trigger from here and lets go at
    // once: one shot with the aim just read.
    Vec2 shoot() {
        // The trigger is pulled on the manager directly so that the settled aim is the one used.
        // The touch is never lifted here: he goes on aiming until the caller lets go, which is
        // what starts a top-up.
        touch(1, Phase::Down, kRight);
        touch(1, Phase::Move, kRight + Vec2{40, 0});
        h.frames(30);
        const Vec2 aim = aimNow();
        manager->StartAttack();
        manager->EndAttack();
        return aim;
    }
};

TEST_F(Shotgun, AFanSharesTheDamageAndSpreadsItsPelletsEvenlyOneAFrame) {
    arm({shotgun()});
    // Six reloads of 0.1 s fit well within this, taking six shells out of the 30.
    h.seconds(1.5);  // loaded a shell a reload
    ASSERT_EQ(bullets(0), "6/24");
    EXPECT_EQ(weapon(0).damage, 16) << "100 among 6, in whole points";
    // Twenty units tall, so that even the outermost pellets of the fan strike it.
    Target& wall = target({4, 2}, {0.5f, 20});
    const Vec2 aim = shoot();
    const uint64_t trigger = h->time().frameCount();
    EXPECT_EQ(camera->shakes(), 1) << "one kick a shot";
    for (int i = 0; i < 6; ++i) {
        // The pellets fly in the trigger's frame and the five after it; the round goes one frame
        // later, so it still counts on all six checks.
        EXPECT_EQ(magazine(0).currentBulletsInMagazine(), 6) << "spent after the last pellet";
        h.frame();
    }
    ASSERT_EQ(wall.hits.size(), 6u);
    // A spread of 100 starts the fan 1 unit to one side, and each pellet moves on by 2 / 6. The
    // last stops at 2/3, so the fan does not reach +1.
    const float offsets[] = {-1, -2.0f / 3, -1.0f / 3, 0, 1.0f / 3, 2.0f / 3};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& hit = wall.hits[i];
        EXPECT_EQ(hit.damage, 16);
        EXPECT_EQ(hit.frame, trigger + i) << "a pellet a frame";
        // The sideways offset at 10 units out, as a tangent of the turn from the aim.
        const float s = 10 * (aim.x * hit.direction.y - aim.y * hit.direction.x) /
                        (aim.x * hit.direction.x + aim.y * hit.direction.y);
        // The offset is measured beside a point ten times the aim away, so a shorter aim opens the
        // fan: at half length, an offset of 1 counts as 2.
        EXPECT_NEAR(s, offsets[i] / aim.length(), 1e-4f);
    }
    EXPECT_EQ(magazine(0).currentBulletsInMagazine(), 5) << "countShells frames after the trigger";
    EXPECT_EQ(camera->shakes(), 1);
    EXPECT_EQ(manager->shotStats().bullets, 6);
}

TEST_F(Shotgun, PelletsDoNotPierceAndAMissDrawsTheWholeReachTwiceAsFarElite) {
    // No spread puts all six pellets on one line, so which target they strike and how far they
    // reach do not depend on the fan.
    arm({shotgun(Type::Shotgun, false, 0), shotgun(Type::Shotgun, true, 0)});
    h.seconds(1.5);
    std::vector<Target*> row{&target({3, muzzle().y}), &target({4, muzzle().y})};
    shoot();
    ASSERT_EQ(tracers().size(), 1u);
    EXPECT_FLOAT_EQ(tracers()[0].width, 0.25f);
    EXPECT_NEAR(tracers()[0].b.x, 2.75f, 1e-3f) << "to where it struck";
    h.frames(7);
    EXPECT_EQ(row[0]->hits.size(), 6u);
    EXPECT_EQ(row[1]->hits.size(), 0u);
    // With the targets gone, the shots below meet nothing and draw their full reach.
    for (Target* t : row) h->destroy(t->gameObject());
    h.frames(10);

    struct Case {
        int slot;
        float reach;
    } cases[] = {{0, 5}, {1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        if (manager->currentWeapon() != c.slot) {
            manager->NextWeapon();
            h.seconds(1.5);
        }
        EXPECT_FLOAT_EQ(dynamic_cast<vastyn::WeaponShotgun&>(weapon(c.slot)).killingDistance,
                        c.reach);
        shoot();
        ASSERT_EQ(tracers().size(), 1u);
        // A miss draws a wider line than the 0.25 of a pellet that struck.
        EXPECT_FLOAT_EQ(tracers()[0].width, 0.4f);
        EXPECT_NEAR((tracers()[0].b - muzzle()).length(), c.reach, 1e-3f);
        stopAiming();
        h.frames(20);
    }
}

TEST_F(Shotgun, EveryCopyOfOneTemplateSharesOutTheTemplatesDamage) {
    eng::GameObject& t = weaponTemplate(0, shotgun());
    data->prefabsWeapons.emplace_back(&t);
    // The same template twice: if the first copy wrote its share back, the second would divide 16
    // by 6 and do 2 damage.
    data->prefabsWeapons.emplace_back(&t);
    arm({});
    EXPECT_EQ(weapon(0).damage, 16);
    EXPECT_EQ(weapon(1).damage, 16);
    EXPECT_EQ(t.getComponent<vastyn::BaseWeapon>()->damage, 100) << "the template as it was";
}

TEST_F(Shotgun, AReloadIsAShellAtATimeAndLettingGoTopsUpButNotTheDrum) {
    Kit pump = shotgun();
    // Fewer shells than the magazine holds, so the reload has to end because the reserve is empty,
    // not because the magazine is full.
    pump.reserve = 3;
    arm({pump, shotgun(Type::ShotgunTier3)});
    // From 0/6 with 3 in reserve, a reload of 0.1 s a shell.
    std::vector<std::string> seen{bullets(0)};
    for (int f = 0; f < 50; ++f) {
        h.frame();
        // Looks every frame and notes only changes, so two shells loaded at once would show up as
        // a missing step.
        if (bullets(0) != seen.back()) seen.push_back(bullets(0));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0/3", "1/2", "2/1", "3/0"}));
    EXPECT_FALSE(animation->reloadAmmo());

    setBullets(0, 3, 10);
    shoot();
    // Six frames for the pellets and their round, and one to spare; let go sooner and the shot's
    // round would not be spent yet.
    h.frames(7);
    stopAiming();
    EXPECT_TRUE(animation->reloadAmmo()) << "letting go tops up";
    h.seconds(1);
    EXPECT_EQ(bullets(0), "6/6") << "2 after the shot, 4 shells in";

    manager->NextWeapon();
    h.seconds(1);
    EXPECT_EQ(bullets(1), "6/24") << "the drum loads whole";
    shoot();
    h.frames(7);
    stopAiming();
    EXPECT_FALSE(animation->reloadAmmo()) << "no top-up";
    EXPECT_EQ(bullets(1), "5/24");
    // One reload fills the drum whatever is missing, here a single shell: 5/24 becomes 6/23.
    manager->ReloadAmmo();
    h.seconds(0.5);
    EXPECT_EQ(bullets(1), "6/23");
}

TEST_F(Shotgun, ADryShotgunReloadsFromItsReserveOrSwitchesOn) {
    arm({{.endless = true, .capacity = 12, .reserve = 0, .type = Type::Pistol}, shotgun()});
    manager->NextWeapon();
    h.seconds(1.5);
    // The shot empties the magazine while four shells remain, and they go in one by one to end at
    // 4/0.
    setBullets(1, 1, 4);
    shoot();
    h.frames(7);
    EXPECT_TRUE(animation->reloadAmmo()) << "the last shell's end reloads";
    h.seconds(1.5);
    EXPECT_EQ(bullets(1), "4/0");
    setBullets(1, 1, 0);
    shoot();
    h.frames(7);
    EXPECT_EQ(manager->currentWeapon(), 0) << "nothing left: on to the next";
}

TEST_F(Shotgun, WithoutShellsAShotIsItsSoundAlone) {
    Kit none = shotgun();
    // The damage is divided by the number of shells, so zero is the case where that division must
    // not happen; the damage is then 0.
    none.shells = 0;
    arm({none});
    h.seconds(1.5);
    EXPECT_EQ(weapon(0).damage, 0);
    Target& t = target({3, muzzle().y});
    shoot();
    h.frames(3);
    EXPECT_EQ(t.hits.size(), 0u);
    EXPECT_TRUE(tracers().empty());
    EXPECT_EQ(played("w0 shot"), 1);
    EXPECT_EQ(manager->shotStats().bullets, 0);
}

}  // namespace
}  // namespace wtest
