// Ammunition from dying zombies: the chance of the wave, the slot and count
// of a box, its flight from the corpse onto its floor, its life and fade, the
// pool, and the hero taking it (once, whole, into the magazine's reserve).
#include <cmath>
#include <set>

#include "PickupsFixture.hpp"

namespace ptest {
namespace {

using AmmoDrop = PickupsFixture;

// Many deaths at the chance of the wave: none, all, or about three in ten.
TEST_F(AmmoDrop, TheWavesChanceDecidesEachDeath) {
    buildLevel();
    vastyn::Zombie& z = zombie({8, 0});
    struct Case {
        float chance;
        int least, most;
    };
    constexpr int kDeaths = 60;
    for (const Case& c : {Case{0, 0, 0}, Case{100, kDeaths, kDeaths}, Case{30, 9, 27}}) {
        SCOPED_TRACE(c.chance);
        ammo->waves[0].probabilityDropAmmoOnWave = c.chance;
        const size_t before = boxesOut().size();
        for (int i = 0; i < kDeaths; ++i) zombieManager->DeathZombie(z);
        const int drops = static_cast<int>(boxesOut().size() - before);
        EXPECT_GE(drops, c.least);
        EXPECT_LE(drops, c.most);
    }
}

// A wave past the end of the table drops nothing; the next wave of a longer
// table would otherwise read past its end.
TEST_F(AmmoDrop, AWaveTheTableHasNoChanceForDropsNothing) {
    buildLevel();
    waveController->waves.resize(2);
    waveController->EndWave();
    ASSERT_EQ(waveController->currentWave(), 1);
    vastyn::Zombie& z = zombie({8, 0});
    for (int i = 0; i < 20; ++i) zombieManager->DeathZombie(z);
    EXPECT_TRUE(boxesOut().empty());
}

// With the endless pistol alone every slot a box could be for is not carried.
TEST_F(AmmoDrop, ASlotBeyondTheWeaponsCarriedDropsNothing) {
    buildLevel(1);
    vastyn::Zombie& z = zombie({8, 0});
    for (int i = 0; i < 20; ++i) zombieManager->DeathZombie(z);
    EXPECT_TRUE(boxesOut().empty());
    EXPECT_EQ(ammo->pooled(), vastyn::DropedAmmoController::kPoolSize);
}

// Slots 1 to 4 all come up, never the endless 0; each count lies in its
// slot's [min, max), exactly min where the two are equal; the box shows that
// weapon's ammunition.
TEST_F(AmmoDrop, ABoxIsForSlotOneToFourWithACountFromItsRange) {
    const std::vector<Range> ranges = {{5, 10}, {15, 31}, {4, 9}, {10, 21}, {7, 7}};
    buildLevel(5, {0, 0}, ranges);
    vastyn::Zombie& z = zombie({8, 0});
    for (int i = 0; i < 80; ++i) zombieManager->DeathZombie(z);
    std::set<int> slots;
    for (vastyn::DropAmmo* box : boxesOut()) {
        const int n = box->numberWeapon();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        slots.insert(n);
        const Range r = ranges[static_cast<size_t>(n)];
        if (r.min == r.max) {
            EXPECT_EQ(box->countAmmo(), r.min);
        } else {
            EXPECT_GE(box->countAmmo(), r.min) << "slot " << n;
            EXPECT_LT(box->countAmmo(), r.max) << "slot " << n;
        }
        EXPECT_EQ(shown(box->spriteRenderer()), "ammo " + std::to_string(n));
    }
    EXPECT_EQ(slots.size(), 4u);
}

// Out of the corpse within 0.3 sideways, up about 2, and down onto the floor:
// where it stood, or, killed in mid-air over a pit, the floor below at its
// storey's height; the flight ends exactly there.
TEST_F(AmmoDrop, ABoxJumpsOutOfTheCorpseAndLandsOnItsFloor) {
    buildLevel();
    struct Case {
        const char* what;
        Vec2 at;
        bool airborne;
        int platform;
        float floor;
    };
    const Case cases[] = {{"standing", {6, 0}, false, 0, 0},
                          {"over a pit", {9, kS + 1.5f}, true, 0, 0},
                          {"over a pit upstairs", {12, 2 * kS + 1}, true, 1, kS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = boxesOut().size();
        vastyn::Zombie& z = kill(c.at, c.airborne, c.platform);
        const Vec2 corpse = z.posVec2();
        ASSERT_EQ(boxesOut().size(), before + 1);
        vastyn::DropAmmo& box = *boxesOut().back();
        const Vec2 start = at(box);
        EXPECT_LE(std::fabs(start.x - corpse.x), 0.3f + 1e-5f);
        EXPECT_FLOAT_EQ(start.y, corpse.y);
        float top = start.y;
        for (int i = 0; i < 15; ++i) {
            h.frame();
            top = std::max(top, at(box).y);
        }
        EXPECT_NEAR(top, start.y + 2, 0.1f) << "it rises about 2 and no further";
        const Vec2 end = whereItLands(box);
        EXPECT_EQ(end.x, corpse.x);
        EXPECT_EQ(end.y, c.floor) << "exactly on the floor";
        EXPECT_EQ(end.y, vastyn::HouseMap::storeyY(c.platform));
    }
}

// Untouched, a box lies its life, fades over 2 s and is back in the pool the
// frame after it has faded out.
TEST_F(AmmoDrop, AnUntouchedBoxFadesAfterItsLifeAndGoesBackToThePool) {
    buildLevel();
    const double dropped = now();
    kill({6, 0});
    vastyn::DropAmmo& box = *boxesOut().back();
    auto alpha = [&] { return box.spriteRenderer()->color().a; };
    ASSERT_TRUE(h.runUntil([&] { return alpha() < 1; }, 1000));
    EXPECT_NEAR(now() - dropped, kLifeTimeAmmo, 0.05);
    h.runUntil([&] { return now() - dropped >= kLifeTimeAmmo + 1; });
    EXPECT_NEAR(alpha(), 0.5f, 0.02f);
    ASSERT_TRUE(h.runUntil([&] { return alpha() == 0; }, 200));
    EXPECT_NEAR(now() - dropped, kLifeTimeAmmo + 2, 0.05);
    EXPECT_TRUE(box.gameObject().activeSelf()) << "out until the frame after";
    EXPECT_EQ(ammo->pooled(), vastyn::DropedAmmoController::kPoolSize - 1);
    h.frame();
    EXPECT_FALSE(box.gameObject().activeSelf());
    EXPECT_EQ(ammo->pooled(), vastyn::DropedAmmoController::kPoolSize);
    EXPECT_EQ(ammo->taken(), 0);
}

// The twenty-first box out at once is made there and then; once back, it is
// pooled with the others and the next twenty-one need no new one.
TEST_F(AmmoDrop, MoreBoxesThanThePoolAreMadeAndPooledLater) {
    buildLevel();
    vastyn::Zombie& z = zombie({8, 0});
    const int more = vastyn::DropedAmmoController::kPoolSize + 1;
    for (int i = 0; i < more; ++i) zombieManager->DeathZombie(z);
    EXPECT_EQ(ammo->boxes().size(), static_cast<size_t>(more));
    EXPECT_EQ(ammo->lying(), more);
    EXPECT_EQ(ammo->pooled(), 0);
    run(kLifeTimeAmmo + 2.2);
    EXPECT_EQ(ammo->lying(), 0);
    EXPECT_EQ(ammo->pooled(), more);
    for (int i = 0; i < more; ++i) zombieManager->DeathZombie(z);
    EXPECT_EQ(ammo->boxes().size(), static_cast<size_t>(more));
    EXPECT_EQ(ammo->pooled(), 0);
}

// Whenever the hero touches it, in flight, lying or fading, a box gives its
// whole count once: both his feet and his body meet a box on the floor.
TEST_F(AmmoDrop, TheHeroTakesABoxWholeAndOnceWhenHeTouchesIt) {
    buildLevel();
    enum class When { Flying, Lying, Fading };
    for (When when : {When::Flying, When::Lying, When::Fading}) {
        SCOPED_TRACE(static_cast<int>(when));
        heroTo(0);
        kill({4, 0});
        vastyn::DropAmmo& box = *boxesOut().back();
        const int slot = box.numberWeapon();
        const int count = box.countAmmo();
        const int reserve = magazine(slot).currentBullets();
        const int taken = ammo->taken();
        const long long cartridges = ammo->cartridges();
        const int sounds = played("ammo_pickup");
        if (when != When::Flying) whereItLands(box);
        if (when == When::Fading) {
            ASSERT_TRUE(h.runUntil([&] { return box.spriteRenderer()->color().a < 0.9f; }, 400));
        }
        ASSERT_TRUE(box.gameObject().activeSelf());
        heroTo(4);
        h.frames(10);
        EXPECT_FALSE(box.gameObject().activeSelf());
        EXPECT_EQ(magazine(slot).currentBullets(), reserve + count);
        EXPECT_EQ(ammo->taken(), taken + 1);
        EXPECT_EQ(ammo->cartridges(), cartridges + count);
        EXPECT_EQ(played("ammo_pickup"), sounds + 1);
    }
    EXPECT_EQ(ammo->pooled(), vastyn::DropedAmmoController::kPoolSize);
}

// Zombies walk over boxes and leave them: the pickup layer meets none of
// their colliders.
TEST_F(AmmoDrop, ZombiesLeaveBoxesLying) {
    buildLevel();
    kill({6, 0});
    vastyn::DropAmmo& box = *boxesOut().back();
    whereItLands(box);
    vastyn::Zombie& walker = zombie({4, 0});
    for (float x = 4; x < 8; x += 0.05f) {
        walker.transform().setPosition({x, 0, 0});
        h.frame();
    }
    EXPECT_TRUE(box.gameObject().activeSelf());
    EXPECT_EQ(ammo->taken(), 0);
}

// The cartridges go into the reserve through the magazine, so the ammunition
// texts and the weapon bar hear of them, and a dry weapon can be chosen again
// and reloads from them.
TEST_F(AmmoDrop, TheCartridgesReachTheHudAndADryWeaponComesBack) {
    buildLevel(2);
    magazine(1).setCurrentBulletsInMagazine(0);
    magazine(1).setCurrentBullets(0);
    manager->NextWeapon();
    ASSERT_EQ(manager->currentWeapon(), 0) << "slot 1 is dry";
    const int texts = ammoPanel->additional;
    weaponsBar->updates.clear();
    // Only slot 1 of the four a box can be for is carried.
    for (int i = 0; i < 40 && ammo->taken() == 0; ++i) {
        kill({0, 0});
        h.frames(3);
    }
    ASSERT_EQ(ammo->taken(), 1);
    const int count = static_cast<int>(ammo->cartridges());
    EXPECT_EQ(magazine(1).currentBullets(), count);
    EXPECT_GT(ammoPanel->additional, texts);
    EXPECT_THAT(weaponsBar->updates, ::testing::Contains(1));
    manager->NextWeapon();
    ASSERT_EQ(manager->currentWeapon(), 1);
    ASSERT_TRUE(h.runUntil([&] { return magazine(1).currentBulletsInMagazine() > 0; }, 200));
    EXPECT_EQ(magazine(1).currentBulletsInMagazine(), std::min(count, 10));
    EXPECT_EQ(magazine(1).currentBullets(), count - std::min(count, 10));
}

}  // namespace
}  // namespace ptest
