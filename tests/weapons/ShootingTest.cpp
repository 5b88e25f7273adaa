// Bullets, tracers and the spread, against real Box2D: stand-in targets on a
// layer shots hit, registered with the level's hit registry.
#include <cmath>

#include "WeaponsFixture.hpp"
#include "weapons/Spread.hpp"

namespace wtest {
namespace {

class Shooting : public WeaponsFixture {
protected:
    // Hits taken by each target, in order.
    static std::vector<int> hitCounts(const std::vector<Target*>& row) {
        std::vector<int> out;
        for (const Target* t : row) out.push_back(static_cast<int>(t->hits.size()));
        return out;
    }
    // A row of n targets ahead of the hero at the muzzle's height, a unit apart, from x = 3.
    std::vector<Target*> row(int n, int absorb = 100, const std::string& tag = "") {
        std::vector<Target*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                &target({3.0f + static_cast<float>(i), muzzle().y}, {0.5f, 2}, absorb, tag));
        return out;
    }
    void clear(std::vector<Target*>& targets) {
        for (Target* t : targets) h->destroy(t->gameObject());
        targets.clear();
        h.frame();
    }
    // One shot along u: fire, let go at once, and wait for its bullets to end.
    void shootOnce(Vec2 u = {1, 0}, int frames = 15) {
        fireAlong(u);
        stopAiming();
        h.frames(frames);
    }
    static Kit pistol(int healthBullet = 100) {
        return {.endless = true,
                .capacity = 100,
                .reserve = 0,
                .type = Type::Pistol,
                .healthBullet = healthBullet};
    }
};

TEST_F(Shooting, TheShotDirectionIsAUnitVectorTowardsTheOffsetPointTenUnitsOut) {
    struct Case {
        Vec2 aim;
        float s;
        Vec2 want;
    } cases[] = {
        {{1, 0}, 0, {1, 0}},
        {{0.05f, 0}, 0, {1, 0}},  // a short aim still gives a unit vector
        {{0, 0.3f}, 0, {0, 1}},
        {{1, 0}, 10, {0.70710677f, 0.70710677f}},        // 10 to the side of a point 10 ahead
        {{0.6f, 0.8f}, -10, {0.9899495f, 0.14142136f}},  // right of the aim
        {{0, 0}, 0.5f, {0, 0}},                          // no aim, no direction
    };
    for (const Case& c : cases) {
        const Vec2 d = vastyn::spreadDirection(c.aim, c.s);
        EXPECT_TRUE(htest::near(d, c.want, 1e-5f))
            << c.aim.x << "," << c.aim.y << " s " << c.s << " -> " << d.x << "," << d.y;
    }
}

TEST_F(Shooting, WithoutSpreadABulletFliesAlongTheAimAndBothMarksSitOnOnePoint) {
    arm({pistol()});
    const Vec2 u{0.8f, 0.6f};
    touch(1, Phase::Down, kRight);
    touch(1, Phase::Move, kRight + u * 40);
    h.frames(30);
    Target& t = target(muzzle() + u * 4, {0.5f, 0.5f});
    // The trigger from here, so that the aim of the shot is the one read.
    const Vec2 aimed = aimNow().normalized();
    manager->StartAttack();
    manager->EndAttack();
    h.frames(5);
    ASSERT_EQ(t.hits.size(), 1u);
    EXPECT_TRUE(htest::near(t.hits[0].direction, aimed, 1e-5f));
    EXPECT_EQ(t.hits[0].damage, 34) << "the weapon's whole damage";

    auto& indicator = *manager->indicatorDispersion();
    EXPECT_FLOAT_EQ(indicator.dispersion(), 0) << "set as the weapon was selected";
    fireAlong(u);
    h.frame();
    eng::GameObject& ind0 = *indicator.gameObject().findChild("Ind0");
    eng::GameObject& ind1 = *indicator.gameObject().findChild("Ind1");
    EXPECT_TRUE(indicator.gameObject().activeInHierarchy()) << "on while he aims";
    EXPECT_TRUE(
        htest::near(ind0.transform().position().xy(), ind1.transform().position().xy(), 1e-5f));
    EXPECT_TRUE(htest::near(ind0.transform().position().xy(), muzzle() + aimNow() * 10, 1e-3f));
    stopAiming();
    EXPECT_FALSE(indicator.gameObject().activeInHierarchy());
}

TEST_F(Shooting, TheMarksStraddleTheAimAtTheSpreadAndPointAcrossIt) {
    arm({pistol()});
    auto& indicator = *manager->indicatorDispersion();
    eng::GameObject& ind0 = *indicator.gameObject().findChild("Ind0");
    eng::GameObject& ind1 = *indicator.gameObject().findChild("Ind1");
    indicator.setDispersion(0.5f);
    const Vec2 p{1, 2}, d{0.6f, 0.8f};
    indicator.Place(p, d);
    const Vec2 side{-0.8f * 0.5f, 0.6f * 0.5f};
    EXPECT_TRUE(htest::near(ind0.transform().position().xy(), p + d * 10 + side, 1e-5f));
    EXPECT_TRUE(htest::near(ind1.transform().position().xy(), p + d * 10 - side, 1e-5f));
    EXPECT_TRUE(htest::near(ind0.transform().right().xy(), {0.8f, -0.6f}, 1e-5f))
        << "towards the aim";
    EXPECT_TRUE(htest::near(ind1.transform().right().xy(), {-0.8f, 0.6f}, 1e-5f));
}

// Each element of 100 takes 100 of the bullet's health, the full damage and
// a frame; the bullet stops once its health is gone.
TEST_F(Shooting, ABulletPassesThroughAsManyElementsAsItsHealthLasts) {
    arm({pistol()});
    aim();
    h.frames(2);
    struct Case {
        int healthBullet, elements, hit;
    } cases[] = {{100, 2, 1}, {200, 2, 2}, {250, 4, 3}, {800, 10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.healthBullet);
        dynamic_cast<vastyn::WeaponPistol&>(weapon(0)).healthBullet = c.healthBullet;
        std::vector<Target*> targets = row(c.elements);
        const int before = magazine(0).currentBulletsInMagazine();
        shootOnce();
        std::vector<int> want(static_cast<size_t>(c.elements), 0);
        std::fill(want.begin(), want.begin() + c.hit, 1);
        EXPECT_EQ(hitCounts(targets), want);
        for (int i = 0; i < c.hit; ++i) {
            EXPECT_EQ(targets[static_cast<size_t>(i)]->hits[0].damage, 34);
            if (i > 0) {
                EXPECT_EQ(targets[static_cast<size_t>(i)]->hits[0].frame,
                          targets[static_cast<size_t>(i - 1)]->hits[0].frame + 1)
                    << "a frame apiece";
            }
        }
        EXPECT_EQ(magazine(0).currentBulletsInMagazine(), before - 1);
        clear(targets);
    }

    // A head in front of its body is what the ray meets first.
    dynamic_cast<vastyn::WeaponPistol&>(weapon(0)).healthBullet = 100;
    Target& body = target({3.2f, muzzle().y}, {0.6f, 2});
    Target& head = target({2.8f, muzzle().y}, {0.3f, 0.3f});
    shootOnce();
    EXPECT_EQ(head.hits.size(), 1u);
    EXPECT_EQ(body.hits.size(), 0u);
}

// What the design leaves open: a ray that meets nothing, a collider nobody
// registered, an element that takes nothing of the bullet. Each ends the
// bullet there, and it is spent as usual.
TEST_F(Shooting, ABulletEndsOnAMissAnUnregisteredColliderOrAnElementThatTakesNothing) {
    arm({pistol(800)});
    aim();
    h.frames(2);

    const int before = magazine(0).currentBulletsInMagazine();
    fireAlong({1, 0});
    stopAiming();
    ASSERT_EQ(tracers().size(), 1u) << "a miss ends the bullet in its own frame";
    const Line miss = tracers()[0];
    EXPECT_TRUE(htest::near(miss.b, muzzle() + Vec2{100, 0}, 1e-3f)) << "the ray's whole length";
    EXPECT_FLOAT_EQ(miss.width, 0.75f);
    EXPECT_EQ(magazine(0).currentBulletsInMagazine(), before - 1);
    h.frames(15);

    struct Case {
        const char* what;
        bool registered;
        int absorb;
    } cases[] = {
        {"unregistered", false, 100}, {"takes nothing", true, 0}, {"gives back", true, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target& first = target({3, muzzle().y}, {0.5f, 2}, c.absorb, "", c.registered);
        Target& behind = target({4, muzzle().y});
        fireAlong({1, 0});
        stopAiming();
        h.frames(2);
        ASSERT_EQ(tracers().size(), 1u);
        EXPECT_NEAR(tracers()[0].b.x, 2.75f, 1e-3f) << "to where it struck";
        EXPECT_EQ(first.hits.size(), c.registered ? 1u : 0u);
        EXPECT_EQ(behind.hits.size(), 0u);
        h.frames(15);
        h->destroy(first.gameObject());
        h->destroy(behind.gameObject());
    }
}

TEST_F(Shooting, TheTracerStartsWhereTheMuzzleIsWhenTheBulletEnds) {
    Kit slow = pistol(300);
    slow.shotsPerMinute = 20;
    arm({slow});
    aim();
    h.frames(2);
    std::vector<Target*> targets = row(3);
    fireAlong({1, 0});
    EXPECT_TRUE(tracers().empty()) << "three elements, three frames";
    hero->transform().setPosition({-2, 0, 0});
    h.frames(3);
    ASSERT_EQ(tracers().size(), 1u);
    EXPECT_TRUE(htest::near(tracers()[0].a, muzzle() + aimNow() * 0.2f, 1e-4f));
    EXPECT_LT(tracers()[0].a.x, 0) << "the muzzle of now, not of the trigger";
    EXPECT_NEAR(tracers()[0].b.x, 4.75f, 1e-3f);
}

TEST_F(Shooting, TheTracerPoolWarmsOneAFrameGrowsInABurstAndKeepsTheExtra) {
    shooting.countShootingLine = 3;
    shooting.tracerDuration = 1;
    arm({{.endless = true,
          .capacity = 1000,
          .reserve = 0,
          .shotsPerMinute = 3000,
          .type = Type::Pistol}});
    const int warmed = pool()->made();
    EXPECT_GE(warmed, 1) << "from its first frame";
    EXPECT_LT(warmed, 3);
    h.frame();
    EXPECT_EQ(pool()->made(), warmed + 1) << "one a frame";
    h.frames(5);
    EXPECT_EQ(pool()->made(), 3);
    EXPECT_EQ(pool()->pooled(), 3);
    EXPECT_EQ(pool()->showing(), 0);

    fireAlong({1, 0});
    h.seconds(0.5);
    stopAiming();
    const int shots = weapon(0).shots();
    EXPECT_GT(shots, 10);
    EXPECT_EQ(pool()->showing(), shots) << "each bullet's tracer still shows";
    EXPECT_EQ(pool()->made(), shots);
    h.seconds(1.2);
    EXPECT_EQ(pool()->showing(), 0);
    EXPECT_EQ(pool()->pooled(), shots) << "the extra stay";
    EXPECT_TRUE(tracers().empty());

    fireAlong({1, 0});
    h.seconds(0.2);
    stopAiming();
    EXPECT_EQ(pool()->made(), shots) << "taken from the pool, none made";
}

// A bullet spends its round when it ends; only the weapon in hand reacts to
// running dry, by reloading if it can and otherwise switching on.
TEST_F(Shooting, ADryMagazineReloadsOrSwitchesOnButOnlyForTheWeaponInHand) {
    arm({pistol(),
         {.capacity = 2, .reserve = 0, .type = Type::SG},
         {.capacity = 2, .reserve = 4, .type = Type::SG}});
    manager->NextWeapon();
    h.seconds(1);
    EXPECT_EQ(manager->currentWeapon(), 2) << "weapon 1 has nothing at all";

    // With a reserve: the last round's end starts a reload.
    setBullets(2, 1, 4);
    fireAlong({1, 0});
    EXPECT_FALSE(weapon(2).firing()) << "the first shot emptied it";
    stopAiming();
    EXPECT_TRUE(animation->reloadAmmo());
    h.seconds(1);
    EXPECT_EQ(weapon(2).shots(), 1);
    EXPECT_EQ(bullets(2), "2/2");

    // Nothing left: firing stops and the next weapon with ammunition comes.
    setBullets(2, 1, 0);
    setBullets(1, 1, 0);
    fireAlong({1, 0});
    h.frames(2);
    EXPECT_EQ(manager->currentWeapon(), 0);
    EXPECT_FALSE(weapon(2).firing());

    // A bullet in flight when the hero switched spends its own round, and the
    // weapon now in hand neither reloads nor switches for it.
    stopAiming();
    h.frames(20);
    manager->NextWeapon();  // weapon 1, its one round
    h.frames(2);
    ASSERT_EQ(manager->currentWeapon(), 1);
    dynamic_cast<vastyn::WeaponSG&>(weapon(1)).healthBullet = 500;
    std::vector<Target*> targets = row(5);
    fireAlong({1, 0});
    h.frame();
    stopAiming();
    manager->NextWeapon();  // the pistol, while the bullet flies on
    h.frames(10);
    EXPECT_EQ(hitCounts(targets), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(bullets(1), "0/0");
    EXPECT_EQ(manager->currentWeapon(), 0) << "no switch for a weapon not in hand";
    EXPECT_FALSE(animation->reloadAmmo());
}

TEST_F(Shooting, MeleeHitsNothingAndNeverRunsDry) {
    arm({{.endless = false,
          .capacity = 3,
          .reserve = 0,
          .shotsPerMinute = 3000,
          .type = Type::Melee}});
    setBullets(0, 3, 0);
    std::vector<Target*> targets = row(1);
    fireAlong({1, 0});
    h.seconds(0.5);
    stopAiming();
    EXPECT_GT(weapon(0).shots(), 10);
    EXPECT_EQ(played("w0 shot"), weapon(0).shots());
    EXPECT_EQ(bullets(0), "3/0");
    EXPECT_EQ(hitCounts(targets), (std::vector<int>{0}));
    EXPECT_EQ(camera->shakes(), 0);
}

TEST_F(Shooting, EveryBulletKicksTheCameraOnce) {
    arm({{.endless = true,
          .capacity = 100,
          .reserve = 0,
          .shotsPerMinute = 1200,
          .type = Type::Automatic}});
    std::vector<Target*> targets = row(2);
    fireAlong({1, 0});
    h.seconds(0.5);
    stopAiming();
    h.frames(5);
    EXPECT_EQ(camera->shakes(), weapon(0).shots());
    EXPECT_EQ(manager->shotStats().bullets, weapon(0).shots());
    EXPECT_EQ(manager->shotStats().bulletsInFlight, 0);
    EXPECT_EQ(manager->shotStats().raysCast, weapon(0).shots())
        << "one ray each, stopped in the first";
}

}  // namespace
}  // namespace wtest
