// Hit points and areas, the level bonus, heads and their pool, the hit effects.
#include "ZombieFixture.hpp"
#include "core/DataEndGame.hpp"

namespace ztest {
namespace {

// Each test here gets a fresh level with default pool sizes; tests that choose their own head or
// effect counts derive from ZombieFixture directly, so that the level is not built before they can
// set them.
class Damage : public ZombieFixture {
protected:
    // The second argument is where the hero stands: 20 units from the zombies most of these tests
    // spawn at x 10.
    void SetUp() override { buildLevel(flat(), {30, 0}); }
};

TEST_F(Damage, HitsTakeHitPointsByAreaAndKillAtZero) {
    struct Case {
        const char* area;
        int damage;
        int left;  // hit points after the hit; 0 or less: dead
        bool pushed;
        std::string events;
    };
    // A zombie starts with 100 hit points. The body takes damage as it is, so 99 leaves 1 and
    // pushes; the head multiplies it by 2.5, so 40 becomes exactly 100 and kills. A killing hit
    // does not push.
    const Case cases[] = {{"Body", 100, 0, false, "death "},
                          {"Body", 99, 1, true, ""},
                          {"Head", 7, 83, true, ""},  // 2.5 x 7 = 17.5, truncated
                          {"Head", 40, 0, false, "death headshot "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + std::to_string(c.damage));
        // The cases share one manager, so its log is emptied to leave just this case's events.
        manager->log.clear();
        vastyn::Zombie& z = spawn({10, 0});
        // Counted before the hit, so that the difference afterwards is the number of heads taken
        // from the pool.
        const size_t idle = headPool->idle();
        // What a shot loses does not depend on the damage dealt: 7 and 99 both give 100.
        EXPECT_EQ(area(z, c.area).Hit(c.damage, {10, 1}, {1, 0}), 100) << "a shot loses 100 here";
        EXPECT_EQ(std::max(hp(z).currentHealth(), 0), c.left);
        EXPECT_EQ(z.death(), c.left <= 0);
        EXPECT_EQ(z.push(), c.pushed);
        EXPECT_EQ(manager->log, c.events) << "the death event comes first";
        EXPECT_EQ(idle - headPool->idle(), c.events.find("headshot") != std::string::npos ? 1u : 0u)
            << "one head flies";
        z.gameObject().setActive(false);
    }
}

// Two areas under one bookcase, or two hits in one frame, find one death.
TEST_F(Damage, ABodyDiesOnce) {
    vastyn::Zombie& z = spawn({10, 0});
    // This hit alone kills; the four calls after it reach a dead body by different ways and must
    // add nothing to the log.
    area(z, "Head").Hit(1000, {10, 2}, {1, 0});
    area(z, "Body").Hit(1000, {10, 1}, {1, 0});
    area(z, "Body").DeathBookcase();
    area(z, "Head").DeathBookcase();
    z.Death(false);
    EXPECT_EQ(manager->log, "death headshot ");
    // Long enough for the corpse to go back, and for a second return to show in the log if one
    // were pending.
    run(3);
    EXPECT_EQ(manager->log, "death headshot pooled ") << "one return to the pool";
}

TEST_F(Damage, TheLevelBonusRaisesHealthAndWhatAnAreaTakesOfAShot) {
    struct Case {
        int level, health, bulletDamage;
        int wantHealth, wantBulletDamage;
    };
    // Each level adds 28 percent: at level 2 that is 56, so 150 becomes 150 x 1.56 = 234; at level
    // 9 it is 252, so 100 becomes 352.
    const Case cases[] = {
        {0, 100, 100, 100, 100}, {2, 150, 100, 234, 156}, {9, 100, 100, 352, 352}};
    eng::GameObject& data = h.make("Data");
    auto& end = data.addComponent<vastyn::DataEndGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Set before the spawn, because the health is raised when the zombie is created.
        end.numberLevel = c.level;
        vastyn::Zombie& z = spawn({10, 0}, 1, false);
        z.gameObject().setActive(false);
        auto* healthOf = z.goHealth()->getComponent<vastyn::ZombieHealth>();
        // The health an authored template gives, raised at creation.
        EXPECT_EQ(vastyn::ZombieHealth::withBonus(c.health, c.level * 28), c.wantHealth);
        EXPECT_EQ(vastyn::ZombieHealth::withBonus(c.bulletDamage, c.level * 28),
                  c.wantBulletDamage);
        EXPECT_EQ(healthOf->health, vastyn::ZombieHealth::withBonus(100, c.level * 28));
        z.gameObject().setActive(true);
        z.Live();
        h.frame();
        EXPECT_EQ(hp(z).currentHealth(), healthOf->health);
        EXPECT_EQ(area(z, "Body").bulletDamage, vastyn::ZombieHealth::withBonus(100, c.level * 28));
        // The damage of 1 plays no part in the result: at level 2 the area still takes 156 of the
        // shot.
        EXPECT_EQ(area(z, "Body").Hit(1, {10, 1}, {1, 0}), area(z, "Body").bulletDamage);
        z.gameObject().setActive(false);
    }
}

TEST_F(ZombieFixture, AHeadPoolThatRunsOutGrowsAndKeepsItsHeads) {
    buildLevel(flat(), {30, 0}, /*heads=*/2);
    EXPECT_EQ(headPool->made(), 2);
    EXPECT_EQ(headPool->idle(), 2u);
    // No frame passes between the three kills, so no head can return in time and the third finds
    // the pool empty.
    for (float x : {8.0f, 12.0f, 16.0f}) area(spawn({x, 0}), "Head").Hit(1000, {x, 2}, {1, 0});
    EXPECT_EQ(headPool->made(), 3) << "a third head made when the pool was empty";
    EXPECT_EQ(headPool->idle(), 0u);
    ASSERT_TRUE(h.runUntil([&] { return headPool->idle() == 3; }, 600)) << "back after bursting";
    // Another second shows that no head is returned twice and that the extra one is kept.
    run(1);
    EXPECT_EQ(headPool->idle(), 3u);
    EXPECT_EQ(headPool->made(), 3);
}

// A head flies up, bursts on what it meets (a slab or a wall) and comes back
// once, however often it is touched while bursting.
TEST_F(Damage, AHeadBurstsOnceAndReturnsOnce) {
    vastyn::Zombie& z = spawn({10, 0});
    area(z, "Head").Hit(1000, {10, 2}, {1, 0});
    vastyn::ZombieHead* head = nullptr;
    // Picks the head in flight, passing over any that lie inactive in the pool.
    for (auto* hd : h->find("DYNAMIC")->getComponentsInChildren<vastyn::ZombieHead>())
        if (hd->gameObject().activeInHierarchy()) head = hd;
    ASSERT_NE(head, nullptr);
    h.frames(3);
    EXPECT_GT(head->transform().position().y, 2.0f) << "flying up";
    ASSERT_TRUE(h.runUntil([&] { return head->bursting(); }, 300));
    EXPECT_EQ(shown(head->gameObject().getComponent<eng::SpriteRenderer>()), "zombie_head_burst_0");
    // Counted while this head is still out, so exactly one more is expected at the end.
    const size_t idle = headPool->idle();
    eng::Collider& slab = *level->find("Floors/Floor0/Slab")->getComponent<eng::Collider>();
    // Called directly to stand for further contacts during the burst; neither may start a second
    // return.
    head->onCollisionEnter(slab);
    head->onCollisionEnter(slab);
    ASSERT_TRUE(h.runUntil([&] { return !head->gameObject().activeSelf(); }, 100));
    run(1);
    EXPECT_EQ(headPool->idle(), idle + 1);
}

TEST_F(ZombieFixture, HitEffectsTakeTheirSlotsInTurnAndFade) {
    buildLevel(flat(), {30, 0}, 8, /*effects=*/3);
    ASSERT_EQ(effectsPool->made(), 3);
    const auto& slots = effectsPool->effectsHit();
    for (int i = 0; i < 3; ++i)
        effectsPool->ActivateEffectBlood({static_cast<float>(i), 1}, {1, 0});
    // Three calls used slots 0, 1 and 2, so the next slot has wrapped round to 0.
    EXPECT_EQ(effectsPool->numberActivateEffectHit(), 0);
    EXPECT_NEAR(slots[1].thisTransform->transform().right().x, 1, 1e-5f) << "blood sprays along it";
    const float g = slots[1].thisSpriteRenderer->color().r;
    EXPECT_TRUE(g >= 0.5f && g <= 0.9f) << g;
    run(0.55);
    EXPECT_NEAR(slots[1].thisSpriteRenderer->color().a, 0.5f, 0.05f) << "half faded";

    effectsPool->ActivateEffectHitGround({7, 2}, {1, 0});
    const eng::Transform& first = slots[0].thisTransform->transform();
    EXPECT_EQ(first.position().xy(), (Vec2{7, 2})) << "the fourth reuses slot 0";
    EXPECT_NEAR(first.right().x, -1, 1e-5f) << "a mark faces back along the shot";
    // A result of 0 from rfind with start 0 means the name begins with this prefix, whichever
    // ground sprite was chosen.
    EXPECT_EQ(shown(slots[0].thisSpriteRenderer.get()).rfind("fx_hit_ground_", 0), 0u);
    // The slot's earlier blood was grey-tinted and half faded; neither may carry over to the mark.
    EXPECT_EQ(slots[0].thisSpriteRenderer->color(), eng::Color::white());
    EXPECT_EQ(slots[0].thisTransform->parent(), h->find("Main Camera"))
        << "it moves with the camera";
    // The blood is now 0.85 s old and its fade is over, while the ground mark in slot 0 has been
    // up for just 0.3 s.
    run(0.3);
    // The first blood's fade, still running, switches the reused slot off early.
    EXPECT_FALSE(slots[0].thisTransform->activeSelf());
    EXPECT_FALSE(slots[1].thisTransform->activeSelf());
}

// Mended: with no effects, no division and nothing shown; an animation without
// frames shows nothing and ends, looping or not.
TEST_F(ZombieFixture, EmptyPoolsAndAnimationsDoNothing) {
    buildLevel(flat(), {30, 0}, 8, /*effects=*/0);
    effectsPool->ActivateEffectBlood({1, 1}, {1, 0});
    effectsPool->ActivateEffectHitGround({1, 1}, {1, 0});
    EXPECT_EQ(effectsPool->numberActivateEffectHit(), 0);
    vastyn::Zombie& z = spawn({10, 0});
    const std::vector<eng::SpritePtr> none;
    z.zombieAnimation()->StartLoopAnimation(none, 0.1f);
    EXPECT_EQ(shown(z), "none");
    z.zombieAnimation()->StartAnimation(none, 0.1f);
    // Gives the empty animation a few updates in which it could wrongly pick a frame.
    h.frames(3);
    EXPECT_EQ(shown(z), "none");
}

}  // namespace
}  // namespace ztest
