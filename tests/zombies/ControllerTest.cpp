// The standard zombie's controller on the real engine: what it chooses in
// every case, the chase and its attacks, drops through pits and hatches, the
// walk in through a door, and the walks that would never end.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "HuntFixture.hpp"
#include "house/IFallStairs.hpp"

namespace ztest {
namespace {

// Three storeys: flights A (0 up to 1, entered on the left at 6) and B (0 up
// to 1, entered on the right at 36), C (1 up to 2, entered on the left at 16),
// and a pit on storey 2 (its edge at 38) dropping to storey 1 at 41.
vtest::TiledMap threeStoreys(int* a, int* b, int* c, int* pit) {
    vtest::TiledMap m(44, 20);
    m.floor(0, 1, 43);
    m.floor(1, 1, 43);
    m.floor(2, 1, 43);
    m.wall(0, 1, 0, 3 * kS);
    m.wall(43, 44, 0, 3 * kS);
    *a = m.stairs(0, 6, 14, "left");
    *b = m.stairs(0, 28, 36, "right");
    *c = m.stairs(1, 16, 24, "left");
    *pit = m.rect("Pit", 38, 40, 2 * kS, 2 * kS + 0.5,
                  {vtest::TiledMap::str("edge", "left"), vtest::TiledMap::num("landX", 41 * 32)});
    return m;
}

class Controller : public HuntFixture {
protected:
    void SetUp() override {
        buildLevel(threeStoreys(&idA, &idB, &idC, &idPit), {20, 0});
        A = stairs("Stairs/Stairs" + std::to_string(idA));
        B = stairs("Stairs/Stairs" + std::to_string(idB));
        C = stairs("Stairs/Stairs" + std::to_string(idC));
        P = stairs("Pits/Pit" + std::to_string(idPit));
        ASSERT_TRUE(A && B && C && P);
        // The route tables are built over the first frames.
        h.frames(5);
    }
    // Puts `z` on `flight` as a walk onto it from `floor` would have: the flight
    // chosen, the zombie on it, its legs on the half of `floor`'s side.
    void onFlight(vastyn::Zombie& z, vastyn::IStairs* flight, int floor) {
        vastyn::ControllerStandartZombie& c = brain(z);
        const bool upper = floor == flight->getPlatforms().y;
        heroOn(floor, flight, upper);
        c.ChoiceOfAction();
        c.EnterStairs();
        upper ? c.UpStairs() : c.DownStairs();
    }

    int idA = 0, idB = 0, idC = 0, idPit = 0;
    vastyn::IStairs *A = nullptr, *B = nullptr, *C = nullptr, *P = nullptr;
};

std::string acts(const vastyn::ControllerStandartZombie::Actions& a) {
    static const char* names[] = {"EnterStairs", "ExitStairs",     "UpStairs", "DownStairs",
                                  "NewPlatform", "ActivateZombie", "Fall"};
    std::string s;
    for (int i = 0; i < a.count; ++i) {
        s += (i ? " " : "") + std::string(names[static_cast<int>(a.list[i].act)]);
        if (a.list[i].act == Act::NewPlatform) s += "(" + std::to_string(a.list[i].platform) + ")";
    }
    return s;
}

TEST_F(Controller, ChoiceOfActionChoosesAsTheHeroAndTheZombieStand) {
    struct Case {
        const char* what;
        Vec2 zombieAt;
        int zombieFloor;
        std::function<void(vastyn::Zombie&)> before;  // what happened to the zombie
        std::function<void()> hero;                   // where the hero is now
        Plan plan;
        // Whose entry or landing it may walk to (a route drawn among several).
        std::function<std::vector<vastyn::IStairs*>()> towards;
        bool toLanding;
        std::string actions;
        int target;  // the far end it heads for; -2: not checked
    };
    const Case cases[] = {
        {"same floor, neither on stairs: the chase",
         {30, 0},
         0,
         {},
         [&] { heroOn(0); },
         Plan::Chase,
         {},
         false,
         "",
         -2},
        {"the hero on the lower half of A: to A's entry, legs on its lower half",
         {30, 0},
         0,
         {},
         [&] { heroOn(0, A, false); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         false,
         "EnterStairs DownStairs",
         1},
        {"the hero on the upper half of A: the same from the upper floor",
         {30, kS},
         1,
         {},
         [&] { heroOn(1, A, true); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         false,
         "EnterStairs UpStairs",
         0},
        {"on A while the hero is on B: back off A",
         {8, 0},
         0,
         [&](vastyn::Zombie& z) { onFlight(z, A, 0); },
         [&] { heroOn(0, B, false); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         false,
         "ExitStairs",
         -2},
        {"on A while the hero is off stairs on its floor: back off A",
         {8, 0},
         0,
         [&](vastyn::Zombie& z) { onFlight(z, A, 0); },
         [&] { heroOn(0); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         false,
         "ExitStairs",
         -2},
        {"both on A: the chase on the flight",
         {8, 0},
         0,
         [&](vastyn::Zombie& z) { onFlight(z, A, 0); },
         [&] { heroOn(0, A, false); },
         Plan::Chase,
         {},
         false,
         "",
         -2},
        {"on A's lower half, the hero upstairs: on to the landing",
         {8, 0},
         0,
         [&](vastyn::Zombie& z) { onFlight(z, A, 0); },
         [&] { heroOn(1); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         true,
         "UpStairs NewPlatform(1)",
         1},
        {"on A's upper half heading down, the hero downstairs: on to the landing",
         {8, kS},
         1,
         [&](vastyn::Zombie& z) { onFlight(z, A, 1); },
         [&] { heroOn(0); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         true,
         "DownStairs NewPlatform(0)",
         0},
        {"past A's landing (counted upstairs), the hero two up: off A",
         {8, 0},
         0,
         [&](vastyn::Zombie& z) {
             onFlight(z, A, 0);
             brain(z).UpStairs();
             brain(z).NewPlatform(1);
         },
         [&] { heroOn(2); },
         Plan::Walk,
         [&] { return std::vector{A}; },
         false,
         "ExitStairs",
         -2},
        {"on C, which leads nowhere near the hero downstairs: off C",
         {18, kS},
         1,
         [&](vastyn::Zombie& z) { onFlight(z, C, 1); },
         [&] { heroOn(0); },
         Plan::Walk,
         [&] { return std::vector{C}; },
         false,
         "ExitStairs",
         -2},
        {"another floor, off stairs: a route's first flight, A or B from its foot",
         {30, 0},
         0,
         {},
         [&] { heroOn(2); },
         Plan::Walk,
         [&] {
             return std::vector{A, B};
         },
         false,
         "EnterStairs DownStairs",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vastyn::Zombie& z = hunter(c.zombieAt, c.zombieFloor);
        vastyn::ControllerStandartZombie& brain = HuntFixture::brain(z);
        if (c.before) c.before(z);
        c.hero();
        z.setAttack(true);
        brain.ChoiceOfAction();
        EXPECT_FALSE(z.attack()) << "every choice clears the attack flag";
        EXPECT_EQ(brain.plan(), c.plan);
        if (c.plan == Plan::Walk) {
            const std::vector<vastyn::IStairs*> may = c.towards();
            vastyn::IStairs* s = brain.currentStairs();
            ASSERT_NE(std::find(may.begin(), may.end(), s), may.end());
            EXPECT_FLOAT_EQ(brain.walkPoint(), c.toLanding ? s->posXCenter() : s->posXEnter());
            EXPECT_EQ(acts(brain.walkActions()), c.actions);
            const float dx = brain.walkPoint() - z.posVec2().x;
            EXPECT_EQ(brain.direction().x, dx > 0 ? 1.0f : -1.0f) << "walking towards its point";
            EXPECT_EQ(brain.direction().y, 0.0f);
        }
        if (c.target != -2) {
            EXPECT_EQ(brain.targetPlatform(), c.target);
        }
        z.gameObject().setActive(false);
    }
}

// From storey 2 to storey 1 there is C and the pit: both are drawn, and a
// drop plans the new floor and the fall to its end, shifted on by up to one
// unit in the walking direction.
TEST_F(Controller, AnotherFloorMayBeReachedByAPitWhichLandsOnAtItsEnd) {
    std::set<vastyn::IStairs*> chosen;
    for (int i = 0; i < 16; ++i) {
        vastyn::Zombie& z = hunter({30, 2 * kS}, 2);
        heroOn(1);
        brain(z).ChoiceOfAction();
        vastyn::IStairs* s = brain(z).currentStairs();
        chosen.insert(s);
        if (s == P) {
            const auto& a = brain(z).walkActions();
            ASSERT_EQ(acts(a), "NewPlatform(1) Fall");
            EXPECT_FLOAT_EQ(brain(z).walkPoint(), 38);
            const float end = P->getIFallStairs()->getEndPos().x;
            EXPECT_GE(a.list[1].endPosition.x, end);
            EXPECT_LE(a.list[1].endPosition.x, end + 1);
            EXPECT_FLOAT_EQ(a.list[1].endPosition.y, kS);
        } else {
            EXPECT_EQ(s, C);
            EXPECT_EQ(acts(brain(z).walkActions()), "EnterStairs UpStairs") << "C from its top";
        }
        z.gameObject().setActive(false);
    }
    EXPECT_EQ(chosen.size(), 2u);
}

// The whole drop played: the zombie walks to the edge, falls and lands on the
// floor below within one unit past the pit's end, then hunts on.
TEST_F(Controller, AZombieDropsThroughThePitAndLandsPastItsEnd) {
    hero->transform().setPosition({30, kS, 0});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        vastyn::Zombie& z = hunter({34 - 0.5f * static_cast<float>(i), 2 * kS}, 2);
        heroOn(1);
        // Until it takes the pit.
        do {
            brain(z).ChoiceOfAction();
        } while (brain(z).currentStairs() != P);
        ASSERT_TRUE(h.runUntil([&] { return z.fall(); }, 200)) << "never reached the pit";
        EXPECT_EQ(z.currentPlatform(), 1);
        ASSERT_TRUE(h.runUntil([&] { return !z.fly(); }, 300));
        EXPECT_GE(z.posVec2().x, 41 - 1e-3f);
        EXPECT_LE(z.posVec2().x, 42 + 1e-3f);
        EXPECT_NEAR(z.posVec2().y, kS, 1e-3f);
        ASSERT_TRUE(h.runUntil([&] { return !z.fall(); }, 200));
        EXPECT_EQ(brain(z).plan(), Plan::Chase) << "it chose again as it climbed out";
        ASSERT_TRUE(h.runUntil([&] { return inReach(z); }, 600));
        z.gameObject().setActive(false);
    }
}

// The chase: in reach (x and y) it attacks and stands till the attack is
// over, then attacks again while the hero stays in reach; out of reach it
// walks to him.
TEST_F(Controller, TheChaseAttacksInReachAndStandsUntilTheAttackEnds) {
    hero->getComponent<eng::Rigidbody2D>()->setEnabled(false);
    heroOn(0);
    vastyn::Zombie& z = hunter({26, 0}, 0);
    brain(z).ChoiceOfAction();
    EXPECT_EQ(brain(z).direction().x, -1.0f);
    ASSERT_TRUE(h.runUntil([&] { return z.attack(); }, 400));
    EXPECT_LT(std::fabs(z.posVec2().x - 20), brain(z).distanceAttack + 0.05f);
    const float stoodAt = z.posVec2().x;
    // An attack that ends while he is in reach is followed by the next one in
    // the same frame: each one hurts him once, at its damage frame.
    int hits = 0;
    for (int f = 0, last = health->currentHealth(); f < 150; ++f) {  // three seconds
        h.frame();
        EXPECT_NEAR(z.posVec2().x, stoodAt, 0.15f) << "standing while it attacks, and in reach";
        EXPECT_TRUE(z.attack());
        if (health->currentHealth() < last) ++hits;
        last = health->currentHealth();
    }
    EXPECT_EQ(hits, 3) << "0.9 s an attack, again while he stays";

    // Out of reach above it (y counts too): it walks on instead.
    hero->transform().setPosition({stoodAt - 0.5f, 3, 0});
    h.runUntil([&] { return !z.attack(); }, 60);
    h.frames(5);
    EXPECT_FALSE(z.attack());
    EXPECT_EQ(brain(z).direction().x, -1.0f);
}

// Through an ordinary door the zombie starts out in the yard, drawn behind
// the house and out of the shots' way, and comes alive as it crosses the
// door's x; a hatch drops its zombie within half a unit of its point, alive
// as it falls.
class Doors : public HuntFixture {
protected:
    void SetUp() override {
        vtest::TiledMap m = flat();
        m.door(0, 6, -3);
        m.point("Door", 30, kS + 4,
                {vtest::TiledMap::flag("fall", true), vtest::TiledMap::num("landX", 28 * 32)});
        buildLevel(m, {20, 0});
        heroOn(0);
    }
};

TEST_F(Doors, ADoorWalksItsZombieInAndAHatchDropsItNearItsPoint) {
    vastyn::Door* door = nullptr;
    vastyn::Door* hatch = nullptr;
    for (vastyn::Door* d : level->getComponentsInChildren<vastyn::Door>(true))
        (d->fall ? hatch : door) = d;
    ASSERT_TRUE(door && hatch);

    eng::GameObject& o = h->instantiate(hunterTemplate(), h->find("Zombies"));
    o.setActive(false);
    auto* z = o.getComponent<vastyn::Zombie>();
    brain(*z).StartActivateZombie(*door);
    EXPECT_EQ(z->posVec2(), (Vec2{3, 0}));
    EXPECT_EQ(z->spriteRenderer()->sortingOrder(), -5) << "behind the house";
    EXPECT_EQ(z->state(), vastyn::Zombie::State::WalkingIn);
    EXPECT_FALSE(z->goHealth()->activeSelf()) << "no shot finds a zombie walking in";
    EXPECT_TRUE(manager->active.empty());
    ASSERT_TRUE(h.runUntil([&] { return z->alive(); }, 200));
    EXPECT_GE(z->posVec2().x, 6.0f) << "alive only past the door";
    EXPECT_LT(z->posVec2().x, 6.1f);
    EXPECT_EQ(manager->active.size(), 1u);
    EXPECT_GT(z->spriteRenderer()->sortingOrder(), 0);
    EXPECT_EQ(brain(*z).plan(), Plan::Chase) << "and chose at once";
    o.setActive(false);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        o.setActive(false);
        brain(*z).StartActivateZombie(*hatch);
        EXPECT_TRUE(z->alive()) << "alive as it falls";
        EXPECT_TRUE(z->fly());
        ASSERT_TRUE(h.runUntil([&] { return !z->fly(); }, 200));
        EXPECT_GE(z->posVec2().x, 27.5f - 1e-3f);
        EXPECT_LE(z->posVec2().x, 28.5f + 1e-3f);
        EXPECT_NEAR(z->posVec2().y, kS, 1e-3f);
        manager->active.clear();
    }
}

// A door whose spawn point is the door itself: the walk in has nowhere to go
// and would never cross the door's x. It ends the next frame, never inside
// the spawn, and the zombie comes alive there.
TEST_F(Controller, AWalkGoingNowhereEndsTheNextFrame) {
    vastyn::Zombie& z = hunter({30, 0}, 0);
    vastyn::ControllerStandartZombie& c = brain(z);
    z.gameObject().setActive(false);
    auto* door = &level->createChild("Still").addComponent<vastyn::Door>();
    door->goPlatform = level->find("Floors/Floor0");
    door->transform().setPosition({12, 0, 0});
    h.frame();  // its first frame: the offset (0, 0) becomes the door itself
    heroOn(0);
    c.StartActivateZombie(*door);
    EXPECT_EQ(c.direction(), (Vec2{0, 0}));
    EXPECT_FALSE(z.alive()) << "not within the spawn";
    h.frame();
    EXPECT_TRUE(z.alive());
    EXPECT_EQ(c.plan(), Plan::Chase);

    // The same at a flight's entry: a zombie standing exactly there walks onto
    // it the next frame, and what it planned then is whole.
    z.transform().setPosition({A->posXEnter(), 0, 0});
    heroOn(0, A, false);
    c.ChoiceOfAction();
    EXPECT_FALSE(c.onStairs());
    h.frame();
    EXPECT_TRUE(c.onStairs());
    EXPECT_EQ(c.currentStairs(), A);
    EXPECT_EQ(c.plan(), Plan::Chase) << "on the hero's flight, it chases";
}

// A choice with no way to the hero (a floor the route tables do not know)
// leaves the zombie doing what it did.
TEST_F(Controller, NoRouteKeepsTheZombieOnItsWalk) {
    vastyn::Zombie& z = hunter({30, 0}, 0);
    vastyn::ControllerStandartZombie& c = brain(z);
    heroOn(0, B, false);
    c.ChoiceOfAction();
    ASSERT_EQ(c.plan(), Plan::Walk);
    heroOn(7);
    c.ChoiceOfAction();
    EXPECT_EQ(c.plan(), Plan::Walk);
    EXPECT_EQ(c.currentStairs(), B);
    EXPECT_FLOAT_EQ(c.walkPoint(), B->posXEnter());
    EXPECT_EQ(c.direction().x, 1.0f);
}

}  // namespace
}  // namespace ztest

namespace ztest {
namespace {

// Shots push a zombie back; one on a flight pushed off the end of its apron,
// its feet on the flight, would fall through the floor and hunt on counted on
// the floor above. The aprons' ends stop it.
TEST_F(Controller, AZombiePushedAlongAFlightStaysOnItsApron) {
    hero->transform().setPosition({20, 0, 0});
    vastyn::Zombie& z = hunter({6.5f, 0}, 0);
    onFlight(z, A, 0);
    heroOn(0);
    for (int i = 0; i < 20; ++i) {
        area(z, "Body").Hit(1, z.posVec2() + Vec2{0, 1}, {-1, 0});
        run(0.2);
        EXPECT_NEAR(z.posVec2().y, 0, 0.3f) << "on the flight at " << z.posVec2().x;
    }
    EXPECT_GE(z.posVec2().x, A->posXEnter() - vastyn::HouseMap::Flight::kApron);
    EXPECT_LT(z.posVec2().x, A->posXEnter() - 1.2f) << "pushed all the way to the apron's end";
}

}  // namespace
}  // namespace ztest
