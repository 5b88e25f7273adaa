// The standard zombie's body: attack, push, fall, deaths, corpse, bookcase
// contact, experience, and what its feet do in the hero's zones.
#include <cmath>

#include "ZombieFixture.hpp"
#include "house/BookcaseDroped.hpp"

namespace ztest {
namespace {

// Each test gets a fresh flat level with the hero at x 10 and places its own zombies, so distances
// to him follow from the spawn points.
class Body : public ZombieFixture {
protected:
    void SetUp() override { buildLevel(flat(), {10, 0}); }

    // Both stand still where put: the distance to the hero is the one set.
    void pin(vastyn::Zombie& z) {
        // With the bodies disabled physics moves neither of them, while the transform can still be
        // set by hand, which is how the hero steps away.
        z.gameObject().getComponent<eng::Rigidbody2D>()->setEnabled(false);
        hero->getComponent<eng::Rigidbody2D>()->setEnabled(false);
    }
};

TEST_F(Body, AnAttackHurtsAtItsDamageFrameAHeroStillWithinReach) {
    struct Case {
        const char* what;
        float heroLeavesTo;  // where he steps before the damage frame; 0: he stays
        int damage;
    };
    // At x 10 the hero is 1.5 from the zombie at 8.5, exactly its reach, and loses 8. At x 13 he
    // is 4.5 away and loses nothing, so the distance is judged at the damage frame and not when
    // the attack begins.
    const Case cases[] = {{"at reach", 0, 8}, {"gone by then", 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->transform().setPosition({10, 0, 0});
        // The hero is shared by both cases, so his health goes back to 100 first.
        health->Reborn();
        vastyn::Zombie& z = spawn({8.5f, 0});
        z.distanceDealingDamage = 1.5f;  // exact in binary: the hero stands right at it
        pin(z);
        const double start = now();
        z.Attack({1.5f, 0});
        EXPECT_TRUE(z.attack());
        EXPECT_EQ(shown(z), "zombie_attack_0");
        if (c.heroLeavesTo != 0) hero->transform().setPosition({c.heroLeavesTo, 0, 0});
        // The two samples, 0.57 and 0.63, lie on either side of the damage frame at 0.6 s, with a
        // margin because time moves in whole frames.
        h.runUntil([&] { return now() - start >= 0.57; });
        EXPECT_EQ(health->currentHealth(), 100) << "no damage before 0.6 s";
        h.runUntil([&] { return now() - start >= 0.63; });
        EXPECT_EQ(health->currentHealth(), 100 - c.damage);
        h.runUntil([&] { return !z.attack(); });
        // The end is noticed only on a frame boundary, which the tolerance allows for.
        EXPECT_NEAR(now() - start, 0.9, 0.021) << "the attack lasts its whole animation";
        EXPECT_FALSE(z.stopMove());
        // rfind() from position 0 tests for a prefix, so it does not matter which walking frame is
        // showing.
        EXPECT_EQ(shown(z).rfind("zombie_walk", 0), 0u);
        EXPECT_EQ(health->currentHealth(), 100 - c.damage) << "one hit an attack";
        // Taken out of play so that it cannot strike the hero in the next case.
        z.gameObject().setActive(false);
    }
}

TEST_F(Body, AHitBeforeTheDamageFrameCancelsTheAttack) {
    vastyn::Zombie& z = spawn({9, 0});
    pin(z);
    z.Attack({1, 0});
    // Halfway to the damage frame at 0.6 s. The hit turns the attack into a push, and the further
    // 1.0 s goes well past the moment when the damage would have landed.
    run(0.3);
    area(z, "Body").Hit(10, {9, 1}, {-1, 0});
    EXPECT_TRUE(z.push());
    EXPECT_FALSE(z.attack());
    run(1.0);
    EXPECT_EQ(health->currentHealth(), 100);
    // A bonus of 0 leaves the health as it is.
    EXPECT_EQ(vastyn::ZombieHealth::withBonus(100, 0), 100);
}

// The push throws it back from the hero at 1.5 u/s; a hit in its first half
// does nothing more, one after half starts it again.
TEST_F(Body, APushIgnoresHitsInItsFirstHalfAndRestartsAfter) {
    // It stands to the right of the hero at x 10 and faces left, so being pushed away from him
    // means a positive velocity.
    vastyn::Zombie& z = spawn({13, 0}, -1);
    const double start = now();
    area(z, "Body").Hit(10, {13, 1}, {1, 0});
    EXPECT_TRUE(z.push());
    EXPECT_EQ(z.facing(), -1) << "it faces the hero";
    EXPECT_EQ(shown(z), "zombie_hit_0");
    // The push lasts 0.3 s, so 0.1 s lies in its first half, before 0.15 s.
    run(0.1);
    EXPECT_NEAR(z.rigid()->velocity().x, 1.5f, 1e-4f) << "away from the hero";
    EXPECT_FALSE(z.readyPush());
    area(z, "Body").Hit(10, {13, 1}, {1, 0});
    h.runUntil([&] { return !z.push(); });
    // Had the hit at 0.1 s started the push again, it would have ended at about 0.4 s.
    EXPECT_NEAR(now() - start, 0.3, 0.021) << "the ignored hit did not lengthen it";

    const double second = now();
    area(z, "Body").Hit(10, {13, 1}, {1, 0});
    // Now past the half at 0.15 s, so the next hit is accepted and the 0.3 s are counted from that
    // hit.
    h.runUntil([&] { return now() - second >= 0.2; });
    EXPECT_TRUE(z.readyPush());
    const double restart = now();
    area(z, "Body").Hit(10, {13, 1}, {1, 0});
    EXPECT_FALSE(z.readyPush()) << "begun again";
    h.runUntil([&] { return !z.push(); });
    EXPECT_NEAR(now() - restart, 0.3, 0.021);
    // Four hits of 10 take 100 down to 60: the one that the push ignored still hurt.
    EXPECT_EQ(hp(z).currentHealth(), 60);
}

// Stepping in, flying straight at no more than 14.5 u/s, landing exactly on
// the point, climbing out and choosing again once.
TEST_F(Body, AFallFliesStraightOntoItsPointClimbsAndChoosesOnce) {
    vastyn::Zombie& z = spawn({20, kS});
    const Vec2 end{26, 0};
    z.Fall({1, 0}, end);
    EXPECT_TRUE(z.fall());
    EXPECT_TRUE(z.fly());
    EXPECT_EQ(shown(z), "zombie_fall_0");
    run(0.3);
    h.frame();  // the first frame of the flight still carries the last step in
    Vec2 last = z.posVec2();
    float fastest = 0;
    while (z.fly()) {
        h.frame();
        // The speed is taken from the distance covered in each frame and not from the body's
        // velocity, so a jump in position would show up too.
        const float step = Vec2::distance(z.posVec2(), last);
        fastest = std::max(fastest, step / static_cast<float>(h.frameDelta()));
        last = z.posVec2();
        // The loop has no limit of its own; this ends the test if the zombie never lands.
        ASSERT_LT(now(), 10) << "never landed";
    }
    EXPECT_LE(fastest, 14.5f + 1e-3f);
    // The lower bound shows that the flight really gets close to its top speed, so the upper one
    // is not met merely by a slow fall.
    EXPECT_GT(fastest, 14.0f);
    // Compared exactly, without a tolerance, so stopping a little short or beyond fails.
    EXPECT_EQ(last, end) << "exactly onto its point";
    EXPECT_EQ(shown(z), "zombie_fall_climb_0");
    EXPECT_TRUE(z.fall());
    // Landing ends fly() but not fall(), which lasts through the climb. The controller may choose
    // a new way only when the climb is over, hence 0 here and 1 below.
    EXPECT_EQ(controller(z).choices, 0);
    h.runUntil([&] { return !z.fall(); });
    EXPECT_EQ(controller(z).choices, 1);
    EXPECT_FALSE(z.stopMove());
    EXPECT_EQ(z.currentMaxGravityScale(), 5);
    run(0.5);
    EXPECT_NEAR(z.posVec2().y, 0, 0.05f) << "standing on the floor below";
    // Read again after half a second on the floor, to catch a second choice made late.
    EXPECT_EQ(controller(z).choices, 1);
}

// A drop cuts a push short; the zombie attacks and is pushed again after it.
TEST_F(Body, AFallEndsAPushForGood) {
    vastyn::Zombie& z = spawn({20, kS});
    area(z, "Body").Hit(10, {20, kS + 1}, {1, 0});
    ASSERT_TRUE(z.push());
    z.Fall({1, 0}, {24, 0});
    EXPECT_FALSE(z.push());
    h.runUntil([&] { return !z.fall(); });
    // The hero is put half a unit from the landing point at x 24. An attack that begins shows that
    // neither the push nor the fall still holds the zombie back.
    hero->transform().setPosition({24.5f, 0, 0});
    z.Attack({1, 0});
    EXPECT_TRUE(z.attack());
}

// The six deaths: the animation, where the head flies from, the corpse.
TEST_F(Body, EachDeathPlaysItsOwnAnimationAndTheHeadFliesFromItsPlace) {
    // Airborne means fall() and fly() are both true; Climbing means fall() is still true after
    // fly() has ended.
    enum class When { Standing, Airborne, Climbing };
    struct Case {
        When when;
        bool headshot;
        const char* frame;
    };
    const Case cases[] = {{When::Standing, false, "zombie_death_0"},
                          {When::Standing, true, "zombie_death_headshot_0"},
                          {When::Airborne, false, "zombie_death_fly_0"},
                          {When::Airborne, true, "zombie_death_fly_headshot_0"},
                          {When::Climbing, false, "zombie_death_climb_0"},
                          {When::Climbing, true, "zombie_death_climb_headshot_0"}};
    const auto& standard = *content.find("standard");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        vastyn::Zombie& z = spawn({20, kS}, -1);
        // Stepping in takes about 0.3 s, so after 0.4 s the flight has lasted only about 0.1 s. At
        // 14.5 u/s that is under 1.5 units, far from the landing point at x 12.
        if (c.when != When::Standing) {
            z.Fall({-1, 0}, {12, 0});
            if (c.when == When::Airborne)
                run(0.4);
            else
                h.runUntil([&] { return !z.fly(); });
            ASSERT_TRUE(z.fall());
            ASSERT_EQ(z.fly(), c.when == When::Airborne);
        }
        const Vec2 at = z.posVec2();
        // Counted before the hit: a headshot takes one head out of the pool, a death by the body
        // takes none.
        const size_t idle = headPool->idle();
        const double died = now();
        // Far more damage than its health, so a single hit kills in each state.
        area(z, c.headshot ? "Head" : "Body").Hit(1000, at, {1, 0});
        EXPECT_TRUE(z.death());
        EXPECT_EQ(shown(z), c.frame);
        EXPECT_EQ(headPool->idle(), idle - (c.headshot ? 1 : 0));
        if (c.headshot) {
            const Vec2 from = c.when == When::Standing   ? standard.headFrom
                              : c.when == When::Airborne ? standard.headFromFallingFly
                                                         : standard.headFromFallingClimb;
            // The offsets are written for a zombie facing right. This one faces left, so x is
            // subtracted while y is added as it stands.
            const Vec2 expected{at.x - from.x, at.y + from.y};  // facing left
            bool found = false;
            // Heads from earlier cases may be among these, so one match at the expected place is
            // enough.
            for (auto* head : h->find("DYNAMIC")->getComponentsInChildren<vastyn::ZombieHead>())
                found |= Vec2::distance(head->transform().position().xy(), expected) < 1e-4f;
            EXPECT_TRUE(found) << "a head at (" << expected.x << ", " << expected.y << ")";
        }
        // Only this death happens with no floor underfoot: gravity is raised and the collider of
        // the legs is switched off.
        if (c.when == When::Airborne) {
            EXPECT_EQ(z.rigid()->gravityScale(), 7) << "the corpse drops";
            EXPECT_FALSE(
                z.gameObject().findChild("Legs")->getComponent<eng::Collider>()->enabled());
        }
        // Samples at 2.37 and 2.43 s bracket the 2.4 s, which count from the hit in every case,
        // whatever the length of the animation.
        h.runUntil([&] { return now() - died >= 2.37; });
        EXPECT_TRUE(z.gameObject().activeSelf()) << "gone after " << now() - died;
        h.runUntil([&] { return now() - died >= 2.43; });
        EXPECT_FALSE(z.gameObject().activeSelf()) << "pooled 2.4 s after any death";
        ASSERT_FALSE(manager->pooled.empty());
        // The latest entry in the pool must be the controller of the zombie that just died.
        EXPECT_EQ(manager->pooled.back(), &controller(z));
    }
    EXPECT_EQ(manager->deaths.size(), 6u);
    // Three of the six cases are headshots, and each death is reported once.
    EXPECT_EQ(manager->headshots.size(), 3u);
    EXPECT_TRUE(manager->active.empty());
}

// A flat level with a bookcase already lying at x 20, and the hero beyond it at x 34.
class BookcaseContact : public ZombieFixture {
protected:
    void SetUp() override {
        vtest::TiledMap m = flat();
        m.point("Bookcase", 20, 0, {vtest::TiledMap::flag("lying", true)});
        buildLevel(m, {34, 0});
    }
    // Walks it as its controller would until it meets the bookcase.
    bool walkInto(vastyn::Zombie& z, float dir) {
        // Move() is called again on each check because walking has to be asked for continually.
        // The result is false if the limit runs out before the zombie meets the case.
        return h.runUntil(
            [&] {
                z.Move({dir, 0}, 1.8f);
                return z.bookcase();
            },
            400);
    }
};

// Met from either side, the zombie is moved 3.55 on, lands clear of the case
// and walks on; its hit areas take a pose per frame.
TEST_F(BookcaseContact, AZombieGetsOverALyingBookcaseFromEitherSide) {
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        // Starts 5 units short of the case on the side it comes from: x 15 when walking right, x
        // 25 when walking left.
        vastyn::Zombie& z = spawn({20 - dir * 5, 0}, dir);
        Vec2 before;
        ASSERT_TRUE(h.runUntil(
            [&] {
                // Overwritten on each pass, so at the end it holds the position just before
                // contact, from which the shift of 3.55 is measured.
                before = z.posVec2();
                z.Move({dir, 0}, 1.8f);
                h.frame();
                return z.bookcase();
            },
            400))
            << "its contact circle met the case";
        EXPECT_NEAR(z.posVec2().x, before.x + dir * 3.55f, 0.05f);
        // Multiplying by dir makes "beyond the case" positive from both sides. The zombie must be
        // more than 1.5 past the centre at x 20.
        EXPECT_GT(dir * (z.posVec2().x - 20), 1.2f + 0.3f) << "its feet clear of the case";
        const auto& poses = content.find("standard")->posesBookcase;
        // Each pose holds for 0.15 s. It is read first and time moves on afterwards, so the loop
        // ends when the last pose has run out.
        for (size_t i = 0; i < poses.size(); ++i) {
            const eng::Vec3 p = z.goHealth()->transform().localPosition();
            EXPECT_NEAR(p.x, poses[i].position.x, 1e-4f) << "frame " << i;
            EXPECT_NEAR(p.y, poses[i].position.y, 1e-4f) << "frame " << i;
            run(0.15);
        }
        EXPECT_FALSE(z.bookcase());
        EXPECT_FALSE(z.stopMove());
        // The hit areas must return to no offset, or later hits would be tested against a shifted
        // body.
        EXPECT_EQ(z.goHealth()->transform().localPosition(), (eng::Vec3{0, 0, 0}));
        const float x = z.posVec2().x;
        for (int i = 0; i < 30; ++i) {
            z.Move({dir, 0}, 1.8f);
            h.frame();
        }
        EXPECT_GT(dir * (z.posVec2().x - x), 0.8f) << "walking on";
        // Cleared away so that the second direction meets the case alone.
        z.gameObject().setActive(false);
    }
}

TEST_F(BookcaseContact, OneThatDiesClimbingStaysWhereItFell) {
    vastyn::Zombie& z = spawn({15, 0});
    ASSERT_TRUE(walkInto(z, 1));
    // Two poses of 0.15 s into the climb, so death comes while it is still under way.
    run(0.3);
    area(z, "Body").Hit(1000, z.posVec2(), {1, 0});
    const float x = z.posVec2().x;
    run(1.0);
    EXPECT_FALSE(z.bookcase());
    // After a climb that is survived stopMove() turns false; here it must stay true, so that the
    // Move() below has no effect.
    EXPECT_TRUE(z.stopMove());
    z.Move({1, 0}, 1.8f);
    run(0.2);
    EXPECT_NEAR(z.posVec2().x, x, 0.02f);
    // The prefix accepts any frame of a death animation and rules out a return to walking.
    EXPECT_EQ(shown(z).rfind("zombie_death_", 0), 0u) << "its death animation plays on";
}

TEST_F(BookcaseContact, APushRefusesTheBookcase) {
    vastyn::Zombie& z = spawn({15, 0});
    area(z, "Body").Hit(1, {15, 1}, {1, 0});
    ASSERT_TRUE(z.push());
    // The zombie is still about 5 units from the case, so the contact is reported by hand while
    // the push lasts.
    z.ContactBookcase(*level->find("Bookcases/Bookcase5/Collision")->getComponent<eng::Collider>());
    EXPECT_FALSE(z.bookcase());
}

TEST_F(Body, ExperienceIsScaledOncePerZombie) {
    manager->coeff = 1.5f;
    vastyn::Zombie& a = spawn({15, 0});
    vastyn::Zombie& b = spawn({18, 0});
    // 10 * 1.5 = 15 for each zombie. If the scaling were applied to a value they share, the second
    // would get 1.5 times 15.
    EXPECT_EQ(a.xpPerKill, 15);
    EXPECT_EQ(b.xpPerKill, 15);
    a.gameObject().setActive(false);
    // Switching off and on stands for a trip through the pool, where a second scaling would again
    // go past 15.
    a.gameObject().setActive(true);
    EXPECT_EQ(a.xpPerKill, 15) << "not again when it comes back from the pool";
}

// A zombie's feet walk the hero's floors, but the ladder's zones and the
// bookcase's trigger are his alone.
TEST_F(ZombieFixture, ZombieFeetInTheHerosZonesChangeNothing) {
    vtest::TiledMap m = flat();
    // The walk from x 5 to x 22 leads through the ladder at 9.5 to 10.5 and past the standing
    // bookcase at 16, while the hero stays at x 34.
    m.rect("Ladder", 9.5, 10.5, 0, kS);
    m.point("Bookcase", 16, 0);
    buildLevel(m, {34, 0});
    auto* bookcase = level->find("Bookcases/Bookcase6");
    ASSERT_NE(bookcase, nullptr);
    const auto* picture = bookcase->getComponentInChildren<eng::SpriteRenderer>(true);
    // Remembered before the walk, to show afterwards that the bookcase was not toppled.
    const std::string standing = shown(picture);
    vastyn::Zombie& z = spawn({5, 0});
    while (z.posVec2().x < 22) {
        z.Move({1, 0}, 1.8f);
        h.frame();
        // Checked on every frame, because an action offered inside a zone could be withdrawn again
        // once the zombie leaves it.
        ASSERT_FALSE(controls.action->hasAction()) << "at x " << z.posVec2().x;
        // 17 units at 1.8 u/s take about 9.4 s, so the limit leaves little room for a zombie that
        // is held up.
        ASSERT_LT(now(), 10);
    }
    EXPECT_EQ(shown(picture), standing);
    // The hero never moved, so his platform and his place off the stairs must not follow the
    // zombie's feet.
    EXPECT_EQ(info->currentPlatform, 0);
    EXPECT_FALSE(info->onStairs);
}

}  // namespace
}  // namespace ztest
