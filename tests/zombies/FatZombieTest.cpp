// The fat zombie's body: the slow-down a hit gives it, its lunge and the
// damage moments of its attack, the roar or breathlessness after it, and its
// drop through a pit.
#include "BossFixture.hpp"
#include "zombies/ZombiesReport.hpp"

namespace ztest {
namespace {

class Fat : public BossFixture {
protected:
    void SetUp() override { buildLevel(flat(), {10, 0}); }

    // Both stand still where put: the distance to the hero is the one set.
    void pin(vastyn::FatZombie& z) {
        z.gameObject().getComponent<eng::Rigidbody2D>()->setEnabled(false);
        hero->getComponent<eng::Rigidbody2D>()->setEnabled(false);
    }
    static vastyn::ZombieHealth& fatHealth(vastyn::FatZombie& z) {
        return *z.goHealth()->getComponent<vastyn::ZombieHealth>();
    }
    static vastyn::ZombieHit& fatArea(vastyn::FatZombie& z, const char* name) {
        return *z.goHealth()->findChild(name)->getComponent<vastyn::ZombieHit>();
    }
};

// Three hits within 2.5 s keep it slowed until 2.5 s after the last: never
// thrown back, and its walk goes on from the frame it was at.
TEST_F(Fat, HitsSlowItDownUntilTwoAndAHalfSecondsAfterTheLast) {
    vastyn::FatZombie& z = spawnFat({20, 0}, -1);
    run(0.3);  // into its walk
    const std::string frame = shown(z);
    double last = 0;
    for (int i = 0; i < 3; ++i) {
        fatArea(z, "Body").Hit(10, {20, 1}, {-1, 0});
        last = now();
        EXPECT_TRUE(z.push());
        EXPECT_EQ(z.scaleSpeedMove(), 0.6f);
        EXPECT_EQ(z.zombieAnimation()->scaleLoopAnimation, 1.4f);
        EXPECT_FALSE(z.stopMove()) << "not stopped, only slowed";
        if (i == 0) {
            EXPECT_EQ(shown(z), frame) << "the walk is not restarted";
        }
        z.Move({-1, 0}, 1.1f);
        h.frame();
        EXPECT_NEAR(z.rigid()->velocity().x, -0.66f, 1e-4f) << "walking on, never pushed back";
        run(1.0);
    }
    h.runUntil([&] { return now() - last >= 2.47; });
    EXPECT_TRUE(z.push());
    const nlohmann::json report = vastyn::zombiesReport(h.engine());
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]["type"], "fat");
    EXPECT_EQ(report[0]["state"], "walking");
    EXPECT_EQ(report[0]["slowed"], true);
    h.runUntil([&] { return now() - last >= 2.53; });
    EXPECT_FALSE(z.push());
    EXPECT_EQ(z.scaleSpeedMove(), 1);
    EXPECT_EQ(z.zombieAnimation()->scaleLoopAnimation, 1);
    EXPECT_EQ(fatHealth(z).currentHealth(), 320);
    EXPECT_EQ(vastyn::zombiesReport(h.engine())[0]["slowed"], false);
}

// With damage frames {3, 7} of 10 over 1 s, the hero's distance is tested at
// 0.3 s and 0.7 s, each on its own; between, he may leave or come back.
TEST_F(Fat, EachDamageMomentTestsTheDistanceOnItsOwn) {
    struct Case {
        const char* what;
        float at03, at07;  // where the hero stands at each moment
        int hurt;
    };
    const Case cases[] = {{"stays", 11, 11, 14},
                          {"leaves between", 11, 30, 7},
                          {"comes back", 30, 11, 7},
                          {"away", 30, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        health->Reborn();
        vastyn::FatZombie& z = spawnFat({10, 0});
        z.frameDealingDamage = {3, 7};
        z.animAttack.duration = 1.0f;
        pin(z);
        hero->transform().setPosition({c.at03, 0, 0});
        const double start = now();
        z.Attack({1, 0});
        EXPECT_TRUE(z.attack());
        // Waits count from the frame the attack began in: a frame's slack either side.
        h.runUntil([&] { return now() - start >= 0.25; });
        EXPECT_EQ(health->currentHealth(), 100);
        h.runUntil([&] { return now() - start >= 0.33; });
        const int afterFirst = health->currentHealth();
        hero->transform().setPosition({c.at07, 0, 0});
        h.runUntil([&] { return now() - start >= 0.65; });
        EXPECT_EQ(health->currentHealth(), afterFirst);
        h.runUntil([&] { return now() - start >= 0.73; });
        EXPECT_EQ(health->currentHealth(), 100 - c.hurt);
        EXPECT_EQ(recorded().playCount("fat_attack"), 2) << "a sound at each moment";
        recorded().clearLog();
        z.gameObject().setActive(false);
    }
}

// It hurts only strictly within its reach: a hero exactly at it is missed,
// where the standard zombie would hit him.
TEST_F(Fat, AHeroExactlyAtTheReachIsMissed) {
    struct Case {
        const char* what;
        float heroX;
        int hurt;
    };
    // The reach is 2.2 from the zombie at 10; 12.25 is exact in binary, so the
    // reach is set to the distance as it stands.
    const Case cases[] = {
        {"just inside", 12.2f, 7}, {"exactly at", 12.25f, 0}, {"beyond", 12.3f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        health->Reborn();
        vastyn::FatZombie& z = spawnFat({10, 0});
        z.frameDealingDamage = {4};
        z.distanceDealingDamage = 2.25f;
        pin(z);
        hero->transform().setPosition({c.heroX, z.transform().position().y, 0});
        const double start = now();
        z.Attack({0, 0});
        h.runUntil([&] { return now() - start >= 0.45; });
        EXPECT_EQ(health->currentHealth(), 100 - c.hurt);
        z.gameObject().setActive(false);
    }
}

// About three attacks in ten end with a roar and its sound; the others out of
// breath, silently; the attack lasts its animation and the one after it.
TEST_F(Fat, AboutThreeAttacksInTenEndInARoar) {
    vastyn::FatZombie& z = spawnFat({30, 0});
    pin(z);
    // Short animations keep the many attacks quick; the rule is the same.
    z.animAttack.duration = 0.1f;
    z.frameDealingDamage = {1};
    z.animRoarAttack.duration = 0.04f;
    z.animDyspneaAttack.duration = 0.06f;
    int roars = 0, pants = 0;
    for (int i = 0; i < 200; ++i) {
        const int sounds = recorded().playCount("fat_roar");
        const double start = now();
        z.Attack({-1, 0});
        ASSERT_TRUE(h.runUntil([&] { return !z.attack(); }, 50));
        const double lasted = now() - start;
        if (recorded().playCount("fat_roar") > sounds) {
            ++roars;
            EXPECT_NEAR(lasted, 0.14, 0.021);
        } else {
            ++pants;
            EXPECT_NEAR(lasted, 0.16, 0.021);
        }
        EXPECT_LE(recorded().playCount("fat_roar") - sounds, 1);
    }
    EXPECT_GT(roars, 40);
    EXPECT_LT(roars, 80);
    EXPECT_EQ(roars + pants, 200);
    EXPECT_EQ(shown(z).rfind("fat_walk", 0), 0u) << "walking again";
}

// The lunge carries it at 2.5 u/s along the whole direction to the hero, up or
// down included, and a slow-down neither stops it nor a bookcase contact.
TEST_F(Fat, TheLungeFollowsTheVerticalPartOfTheDirection) {
    vastyn::FatZombie& z = spawnFat({8, 0});
    fatArea(z, "Body").Hit(10, {8, 1}, {-1, 0});
    ASSERT_TRUE(z.push());
    z.Attack({3, 4});
    EXPECT_TRUE(z.attack()) << "a slow-down does not prevent it";
    h.frame();
    EXPECT_NEAR(z.rigid()->velocity().x, 1.5f, 1e-3f);
    EXPECT_NEAR(z.rigid()->velocity().y, 2.0f, 1e-3f);
    EXPECT_TRUE(z.stopMove());
    z.Move({-1, 0}, 1.1f);
    EXPECT_NEAR(z.rigid()->velocity().x, 1.5f, 1e-3f) << "the controller's walk waits";
    EXPECT_EQ(shown(z), "fat_attack_0");
}

// A re-plan clears the attack flag and the chase lunges again while a lunge
// runs: the new attack replaces the old one, whose later moment never comes.
TEST_F(Fat, ASecondAttackReplacesTheOneGoing) {
    vastyn::FatZombie& z = spawnFat({10, 0});
    z.frameDealingDamage = {3, 7};
    z.animAttack.duration = 1.0f;
    pin(z);
    hero->transform().setPosition({11, 0, 0});
    const double start = now();
    z.Attack({1, 0});
    h.runUntil([&] { return now() - start >= 0.5; });
    ASSERT_EQ(health->currentHealth(), 93) << "the first moment";
    z.setAttack(false);  // as a re-plan does
    z.Attack({1, 0});
    ASSERT_TRUE(h.runUntil([&] { return !z.attack(); }, 300));
    EXPECT_EQ(health->currentHealth(), 100 - 3 * 7)
        << "one moment of the first, both of the second";
    EXPECT_EQ(recorded().playCount("fat_attack"), 3);
}

// A lunge that carries it over a pit's edge gives way to the drop: nothing of
// the lunge plays or steers through the flight and the climb out.
TEST_F(Fat, AFallTakesOverFromALunge) {
    vastyn::FatZombie& z = spawnFat({20, kS});
    z.setCurrentPlatform(0);
    z.Attack({1, 0});
    h.frames(5);
    z.Fall({1, 0}, {26, 0});
    EXPECT_FALSE(z.attack());
    while (z.fall()) {
        ASSERT_TRUE(z.stopMove());
        for (const char* lunge : {"fat_attack", "fat_roar", "fat_dyspnea", "fat_walk"})
            ASSERT_NE(shown(z).rfind(lunge, 0), 0u) << shown(z) << " at " << now();
        h.frame();
    }
    EXPECT_NEAR(z.posVec2().x, 26, 0.1f);
    EXPECT_EQ(recorded().playCount("fat_roar"), 0);
    EXPECT_EQ(shown(z).rfind("fat_walk", 0), 0u) << "walking on from where it landed";
}

// Killed in the air over a pit it keeps the shared airborne flag (where its
// pickups go by) and its corpse drops onto the floor below.
TEST_F(Fat, KilledMidAirItIsAirborneAndItsCorpseLandsBelow) {
    vastyn::FatZombie& z = spawnFat({20, kS});
    z.setCurrentPlatform(0);  // the pit's floor, as the controller sets it
    z.Fall({1, 0}, {26, 0});
    run(0.4);
    ASSERT_TRUE(z.fly());
    const float y = z.posVec2().y;
    ASSERT_GT(y, 1.0f);
    fatArea(z, "Body").Hit(1000, z.posVec2(), {1, 0});
    EXPECT_TRUE(z.death());
    EXPECT_TRUE(z.fly()) << "pickups read it";
    EXPECT_EQ(shown(z), "fat_death_fly_0");
    EXPECT_EQ(z.rigid()->gravityScale(), 7);
    run(1.5);
    EXPECT_NEAR(z.posVec2().y, 0, 0.1f) << "lying on the floor below";
    EXPECT_EQ(z.currentPlatform(), 0);
}

// The corpse goes back to its pool with a slow-down still running (death does
// not stop it); out of the pool again it walks at its own pace.
TEST_F(Fat, OneKilledWhileSlowedComesOutOfThePoolAtItsOwnPace) {
    vastyn::FatZombie& z = spawnFat({20, 0}, -1);
    z.animDeath.duration = 1.0f;  // shorter than the slow-down
    fatArea(z, "Body").Hit(10, {20, 1}, {-1, 0});
    fatArea(z, "Head").Hit(1000, {20, 2}, {-1, 0});
    EXPECT_TRUE(z.death());
    EXPECT_TRUE(z.push()) << "death does not stop a slow-down";
    h.runUntil([&] { return !z.gameObject().activeSelf(); });
    EXPECT_EQ(z.scaleSpeedMove(), 0.6f) << "cut off in the pool";
    z.gameObject().setActive(true);
    EXPECT_EQ(z.scaleSpeedMove(), 1);
    EXPECT_EQ(z.zombieAnimation()->scaleLoopAnimation, 1);
    EXPECT_FALSE(z.push());
}

// Its comes alive in one of three sorting orders, tinted by that order.
TEST_F(Fat, ItComesAliveInOneOfThreeOrders) {
    std::set<int> orders;
    for (int i = 0; i < 40; ++i) {
        vastyn::FatZombie& z = spawnFat({20, 0});
        const int order = z.spriteRenderer()->sortingOrder();
        orders.insert(order);
        EXPECT_EQ(z.spriteRenderer()->color(), manager->colors[static_cast<size_t>(order)]);
        z.gameObject().setActive(false);
    }
    EXPECT_EQ(orders, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace ztest
