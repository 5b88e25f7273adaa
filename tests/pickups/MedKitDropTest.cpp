// Small med kits from dying zombies: the chance, where they fly and lie, the
// four a level makes and which one a drop takes, and healing the hero only
// when he steps in hurt and alive.
#include <cmath>

#include "PickupsFixture.hpp"
#include "hero/HillEffect.hpp"

namespace ptest {
namespace {

class MedKitDrop : public PickupsFixture {
protected:
    void SetUp() override {
        buildLevel();
        ammo->waves[0].probabilityDropAmmoOnWave = 0;
    }
    vastyn::SmallMedKit& kit(size_t i) { return *medKits->kits()[i]; }
    bool lying(size_t i) { return kit(i).gameObject().activeSelf(); }
    vastyn::HillEffect& effect() {
        return *hero->findChild("HillEffect")->getComponent<vastyn::HillEffect>();
    }
};

TEST_F(MedKitDrop, TheChanceDecidesEachDeath) {
    vastyn::Zombie& z = zombie({8, 0});
    struct Case {
        float chance;
        int least, most;
    };
    constexpr int kDeaths = 60;
    for (const Case& c : {Case{0, 0, 0}, Case{100, kDeaths, kDeaths}, Case{30, 9, 27}}) {
        SCOPED_TRACE(c.chance);
        medKits->chanceDropMedKit = c.chance;
        const int before = medKits->drops();
        for (int i = 0; i < kDeaths; ++i) zombieManager->DeathZombie(z);
        EXPECT_GE(medKits->drops() - before, c.least);
        EXPECT_LE(medKits->drops() - before, c.most);
    }
}

// 1.4 above where the zombie stood, or above the floor below it when it died
// in mid-air over a pit; from within 0.3 of the corpse, exactly onto its point.
TEST_F(MedKitDrop, AKitFliesOntoItsPlaceAboveTheFloorAndBobs) {
    struct Case {
        const char* what;
        Vec2 at;
        bool airborne;
        int platform;
    };
    const Case cases[] = {{"standing", {6, 0}, false, 0},
                          {"over a pit", {9, kS + 1.5f}, true, 0},
                          {"over a pit upstairs", {12, 2 * kS + 1}, true, 1}};
    size_t i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vastyn::Zombie& z = kill(c.at, c.airborne, c.platform);
        const Vec2 corpse = z.posVec2();
        vastyn::SmallMedKit& k = kit(i++);
        ASSERT_TRUE(k.inPlay());
        const Vec2 start = at(k);
        EXPECT_LE(std::fabs(start.x - corpse.x), 0.3f + 1e-5f);
        EXPECT_FLOAT_EQ(start.y, corpse.y + 1.4f);
        const Vec2 rest = whereItLands(k);
        EXPECT_EQ(rest.x, corpse.x);
        EXPECT_EQ(rest.y, vastyn::HouseMap::storeyY(c.platform) + 1.4f);
        // Up 0.4 and back, 0.8 s each way.
        float top = rest.y, bottom = rest.y;
        for (int n = 0; n < 85; ++n) {
            h.frame();
            top = std::max(top, at(k).y);
            bottom = std::min(bottom, at(k).y);
        }
        EXPECT_NEAR(top, rest.y + 0.4f, 1e-3f);
        EXPECT_NEAR(bottom, rest.y, 1e-3f);
        EXPECT_NEAR(at(k).y, rest.y, 0.01f) << "down again 1.6 s in";
    }
}

// Drops 1 to 4 hand out A to D; A, taken, is idle again and drop 5 takes it;
// with all four lying, drop 6 takes A again, the first handed out in the run,
// though B has lain longest.
TEST_F(MedKitDrop, WithEveryKitLyingTheFirstHandedOutFliesAgain) {
    const float places[] = {0, 4, 7, 10};
    for (size_t i = 0; i < 4; ++i) {
        kill({places[i], 0});
        ASSERT_TRUE(lying(i)) << "kit " << i;
        whereItLands(kit(i));
    }
    EXPECT_EQ(medKits->pooled(), 0);
    EXPECT_TRUE(kit(0).inPlay()) << "at full health the hero leaves it";
    hurt(20);
    heroTo(-4);
    heroTo(0);
    EXPECT_FALSE(lying(0)) << "A taken";
    EXPECT_EQ(medKits->pooled(), 1);

    kill({13, 0});
    EXPECT_TRUE(lying(0)) << "drop 5 takes A from the idle kits";
    EXPECT_NEAR(whereItLands(kit(0)).x, 13, 1e-4f);
    const Vec2 b = at(kit(1)), c = at(kit(2)), d = at(kit(3));

    kill({-6, 0});
    EXPECT_NEAR(whereItLands(kit(0)).x, -6, 1e-4f) << "drop 6 takes A again";
    EXPECT_NEAR(at(kit(1)).x, b.x, 1e-4f);
    EXPECT_NEAR(at(kit(2)).x, c.x, 1e-4f);
    EXPECT_NEAR(at(kit(3)).x, d.x, 1e-4f);
    EXPECT_EQ(medKits->drops(), 6);
    EXPECT_EQ(medKits->handOuts(), 5);
}

// A kit lies until the hero, hurt, steps into it; standing in it as he gets
// hurt heals nothing, coming back does, never above his most.
TEST_F(MedKitDrop, OnlyAHurtHeroSteppingInIsHealed) {
    kill({0, 0});
    whereItLands(kit(0));
    h.frames(10);
    EXPECT_TRUE(kit(0).inPlay());
    EXPECT_EQ(health->currentHealth(), 100);
    hurt(3);
    h.frames(20);
    EXPECT_EQ(health->currentHealth(), 97) << "only a step in heals";
    EXPECT_TRUE(lying(0));
    heroTo(5);
    heroTo(0);
    EXPECT_EQ(health->currentHealth(), 100) << "6 more, capped";
    EXPECT_FALSE(lying(0));
    EXPECT_EQ(medKits->taken(), 1);
    EXPECT_TRUE(effect().playing());
    h.frames(10);
    EXPECT_EQ(medKits->taken(), 1) << "once";

    // Dropped onto a hurt hero, it heals him in flight.
    hurt(20);
    kill({0, 0});
    h.frames(2);
    EXPECT_EQ(health->currentHealth(), 86);
    EXPECT_EQ(medKits->taken(), 2);
}

TEST_F(MedKitDrop, AnUntouchedKitFadesAfterItsLifeAndGoesBack) {
    const double dropped = now();
    kill({6, 0});
    auto alpha = [&] { return kit(0).spriteRenderer()->color().a; };
    ASSERT_TRUE(h.runUntil([&] { return alpha() < 1; }, 1000));
    EXPECT_NEAR(now() - dropped, kKitLife, 0.05);
    ASSERT_TRUE(h.runUntil([&] { return alpha() == 0; }, 200));
    EXPECT_NEAR(now() - dropped, kKitLife + 2, 0.05);
    EXPECT_TRUE(lying(0));
    h.frame();
    EXPECT_FALSE(lying(0));
    EXPECT_EQ(medKits->pooled(), 4);
    EXPECT_EQ(medKits->taken(), 0);
}

TEST_F(MedKitDrop, ADeadHeroIsNotHealed) {
    kill({3, 0});
    whereItLands(kit(0));
    health->TakingDamage(1000);
    ASSERT_TRUE(health->death());
    h.setTimeScale(1);  // no revival offer here; the world goes on
    heroTo(3);
    h.frames(5);
    EXPECT_EQ(health->currentHealth(), 0);
    EXPECT_TRUE(kit(0).inPlay());
}

// A level that makes no kits has none to drop.
class NoMedKits : public PickupsFixture {
protected:
    void SetUp() override {
        kitPool = 0;
        buildLevel();
    }
};

TEST_F(NoMedKits, DeathsDropNothing) {
    for (float x : {2.0f, 5.0f, 8.0f}) kill({x, 0});
    h.frames(5);
    EXPECT_EQ(medKits->drops(), 0);
    EXPECT_EQ(medKits->lying(), 0);
    EXPECT_TRUE(medKits->kits().empty());
}

}  // namespace
}  // namespace ptest
