#include <algorithm>
#include <functional>

#include "PhysicsFixture.hpp"

namespace ptest {
namespace {

using Lines = std::vector<std::string>;

class Callbacks : public PhysicsFixture {};

size_t count(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(Callbacks, ExitsThenEntersThenStaysOnBothSidesEveryStep) {
    zone("A", {0.5f, 0}, {1, 1});  // x 0 .. 1
    zone("B", {1.6f, 0}, {1, 1});  // x 1.1 .. 2.1
    auto& rb = mover("M", {0.5f, 0}, 0.05f);
    rb.setVelocity({10, 0});  // 0.2 a step: at 0.9 it is in A only, at 1.1 in B only

    // Lower ids hear first; a new pair hears its stay on the step it began.
    h.frame();
    EXPECT_EQ(take(), (Lines{"A trigger-enter M", "M trigger-enter A", "A trigger-stay M",
                             "M trigger-stay A"}));
    // Box2D judges touching where a step begins, so each report sees the shapes
    // one step behind: 0.7, 0.9, then the leap to 1.1 in one go.
    h.frames(2);
    EXPECT_EQ(take(), (Lines{"A trigger-stay M", "M trigger-stay A", "A trigger-stay M",
                             "M trigger-stay A"}));
    h.frame();
    EXPECT_EQ(take(), (Lines{"A trigger-exit M", "M trigger-exit A", "B trigger-enter M",
                             "M trigger-enter B", "B trigger-stay M", "M trigger-stay B"}));
    h.frames(20);
    const Lines rest = take();
    EXPECT_EQ(count(rest, "M trigger-exit B"), 1u);
    EXPECT_EQ(count(rest, "M trigger-enter B"), 0u);
    EXPECT_EQ(count(rest, "B trigger-stay M"), 5u) << "at 1.3 to 2.1, where it still grazes B";
    EXPECT_EQ(rest.back(), "M trigger-exit B") << "no stay after the exit";
}

// The pair must end inside the call that takes the collider out, and each side hears
// it only while its object is active.
TEST_F(Callbacks, TakingAColliderOutReportsItsExitsAtOnce) {
    struct Case {
        const char* what;
        std::function<void(GameObject& m)> act;
        bool moverHearsExit;
    };
    const Case cases[] = {
        {"disable the collider",
         [](GameObject& m) { m.getComponent<eng::CircleCollider2D>()->setEnabled(false); }, true},
        {"disable the rigid body",
         [](GameObject& m) { m.parent()->getComponent<eng::Rigidbody2D>()->setEnabled(false); },
         true},  // its collider drops to a static body, which a static zone never touches
        {"deactivate the object", [](GameObject& m) { m.setActive(false); }, false},
        {"deactivate the parent", [](GameObject& m) { m.parent()->setActive(false); }, false},
        {"destroy the parent", [](GameObject& m) { m.engine().destroy(*m.parent()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zone("Z", {0, 0}, {2, 2});
        GameObject& root = make("Root", {0, 0});
        auto& rb = root.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(0);
        GameObject& m = root.createChild("M");
        m.addComponent<eng::CircleCollider2D>(0.2f);
        m.addComponent<ContactLog>(&lines);
        h.frames(2);
        ASSERT_EQ(count(take(), "Z trigger-stay M"), 2u);

        c.act(m);
        const Lines now = take();
        EXPECT_EQ(count(now, "Z trigger-exit M"), 1u);
        EXPECT_EQ(count(now, "M trigger-exit Z"), c.moverHearsExit ? 1u : 0u);
        h.frames(3);
        EXPECT_TRUE(take().empty()) << "nothing more after the exit";

        h->destroy(*h->find("Z"));
        if (GameObject* r = h->find("Root")) h->destroy(*r);
        h.frame();
        take();
    }
}

TEST_F(Callbacks, ReenabledColliderEntersAgainAtTheNextStep) {
    zone("Z", {0, 0}, {2, 2});
    auto& rb = mover("M", {0, 0});
    auto& col = *rb.gameObject().getComponent<eng::CircleCollider2D>();
    h.frame();
    take();
    col.setEnabled(false);
    col.setEnabled(true);
    EXPECT_EQ(take(), (Lines{"Z trigger-exit M", "M trigger-exit Z"}));
    EXPECT_FALSE(col.simulated()) << "joins at the next step or query";
    h.frame();
    EXPECT_EQ(take(), (Lines{"Z trigger-enter M", "M trigger-enter Z", "Z trigger-stay M",
                             "M trigger-stay Z"}));
}

// Callbacks may take colliders out while a report runs: the other side of a pair
// that ended before it heard the enter hears neither enter nor exit.
TEST_F(Callbacks, CallbackThatEndsAPairBeforeTheOtherSideHearsIt) {
    struct Slam : eng::Behaviour<Slam> {
        void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
    };
    GameObject& z = zone("Z", {0, 0}, {2, 2});  // created first: the lower id hears first
    z.addComponent<Slam>();
    auto& rb = mover("M", {0, 0});
    h.frame();
    EXPECT_EQ(take(), (Lines{"Z trigger-enter M", "Z trigger-exit M"}));
    EXPECT_FALSE(rb.gameObject().getComponent<eng::CircleCollider2D>()->simulated());
    h.frames(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(Callbacks, CallbacksMayDestroyTeleportAndQueryWhileAReportRuns) {
    // Each mover is dealt with by the zone in a different way while the report runs.
    struct Rough : eng::Behaviour<Rough> {
        void onTriggerEnter(Collider& other) override {
            GameObject& o = other.gameObject();
            if (o.name() == "Gone") o.engine().destroy(o);
            if (o.name() == "Moved") o.transform().setPosition({50, 0, 0});
            auto* w = o.engine().service<eng::PhysicsWorld>();
            hitsMoved = w->raycast({50, 5}, {0, -1}, 10).has_value();
        }
        bool hitsMoved = false;
    };
    GameObject& z = zone("Z", {0, 0}, {4, 4});
    auto& rough = z.addComponent<Rough>();
    mover("Gone", {-1, 0});
    mover("Moved", {0, 0});
    mover("Stays", {1, 0});
    h.frame();
    const Lines first = take();
    EXPECT_EQ(count(first, "Z trigger-exit Gone"), 1u);
    EXPECT_EQ(count(first, "Z trigger-stay Gone"), 0u);
    EXPECT_EQ(count(first, "Z trigger-stay Stays"), 1u);
    EXPECT_TRUE(rough.hitsMoved) << "a teleport inside a callback is seen by the next query";
    h.frames(2);
    const Lines later = take();
    EXPECT_EQ(count(later, "Z trigger-exit Moved"), 1u) << "the teleported body left the zone";
    EXPECT_EQ(count(later, "Z trigger-stay Stays"), 2u);
}

// Turning a zombie or the hero about y mirrors his child colliders; animations move
// the pose of a child with hit areas. Neither may end and restart a contact.
TEST_F(Callbacks, RePosingAndTurningABodyKeepsItsContacts) {
    slab("Floor", {-10, 0}, {10, 0}).addComponent<ContactLog>(&lines);
    zone("Zone", {0.5f, 1}, {3, 2});
    GameObject& root = make("Zombie", {0, 0.3f});
    auto& rb = root.addComponent<eng::Rigidbody2D>();
    rb.setFixedRotation(true);
    GameObject& legs = root.createChild("Legs");
    legs.addComponent<eng::CircleCollider2D>(0.3f);
    legs.addComponent<ContactLog>(&lines);
    GameObject& health = root.createChild("Health");
    GameObject& hit = health.createChild("Hit");
    hit.transform().setLocalPosition({0.6f, 0.8f, 0});
    hit.addComponent<eng::BoxCollider2D>(Vec2{0.4f, 0.4f}).setTrigger(true);
    h.frames(5);
    take();

    for (int i = 0; i < 6; ++i) {
        root.transform().setEulerAngles({0, (i % 2) ? 0.0f : 180.0f, 0});
        health.transform().setLocalPosition({0.05f * static_cast<float>(i), 0.1f, 0});
        health.transform().setLocalEulerAngles({0, 0, 5.0f * static_cast<float>(i)});
        root.transform().setPosition({0.01f * static_cast<float>(i), 0.3f, 0});
        h.frame();
    }
    const Lines seen = take();
    for (const std::string& l : seen) {
        EXPECT_EQ(l.find("enter"), std::string::npos) << l;
        EXPECT_EQ(l.find("exit"), std::string::npos) << l;
    }
    EXPECT_EQ(count(seen, "Legs stay Floor"), 6u);
    EXPECT_EQ(count(seen, "Zone trigger-stay Hit"), 6u);

    // Facing left, the hit area sits left of the body: its shape really moved.
    root.transform().setEulerAngles({0, 180, 0});
    health.transform().setLocalPosition({0, 0, 0});
    health.transform().setLocalEulerAngles({0, 0, 0});
    hit.setLayer(3);
    auto r = world.raycast({-5, 1.1f}, {1, 0}, 20, eng::PhysicsWorld::layerBit(3));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->point.x, root.transform().position().x - 0.8f, 1e-4f);
}

// Zombies, heads and pickups come out of pools inside contacts, and contact
// code waits for the next step: the object switched on there has its first
// frame before any step, frame or late callback, and the wait resumes one step on.
TEST_F(Callbacks, ATriggerSwitchesOnAPooledObjectAndWaitsForTheNextStep) {
    struct Ticks : eng::Behaviour<Ticks> {
        Lines seen;
        void onStart() override { seen.push_back("start"); }
        void onFixedUpdate() override { seen.push_back("step"); }
        void onUpdate() override { seen.push_back("update"); }
        void onLateUpdate() override { seen.push_back("late"); }
    };
    struct Pool : eng::Behaviour<Pool> {
        eng::Ref<GameObject> pooled;
        double enteredAt = -1, resumedAt = -1;
        void onTriggerEnter(Collider&) override {
            pooled->setActive(true);
            enteredAt = engine().time().fixedTime();
            startSequence(nextStep());
        }
        eng::Sequence nextStep() {
            co_await eng::NextFixedStep{};
            resumedAt = engine().time().fixedTime();
        }
    };
    GameObject& pooled = make("Pooled", {5, 5});
    pooled.setActive(false);
    auto& ticks = pooled.addComponent<Ticks>();
    auto& pool = zone("Z", {0, 0}, {2, 2}).addComponent<Pool>();
    pool.pooled = &pooled;
    mover("M", {0, 0});
    h.frame();
    ASSERT_GE(pool.enteredAt, 0.0);
    EXPECT_EQ(ticks.seen, (Lines{"start", "update", "late"}));
    EXPECT_LT(pool.resumedAt, 0.0) << "not in the step the wait was made in";
    h.frame();
    EXPECT_EQ(ticks.seen, (Lines{"start", "update", "late", "step", "update", "late"}));
    EXPECT_NEAR(pool.resumedAt - pool.enteredAt, h->time().fixedDeltaTime(), 1e-6);
}

}  // namespace
}  // namespace ptest
