/*
 * Runs one seeded scene of tumbling bodies in a walled pit and compares the final state of whole
 * runs. The seed feeds the engine's random source, which supplies both the starting layout and the
 * impulses handed out in collision callbacks. A change in the order of contacts therefore changes
 * later draws and spreads through the rest of the run.
 */
#include "PhysicsFixture.hpp"

namespace ptest {
namespace {

// Bumps whatever it touches, so callbacks feed back into the simulation.
struct Kick : eng::Behaviour<Kick> {
    void onCollisionEnter(Collider&) override {
        // Expects a Rigidbody2D on the same object, because the pointer is used unchecked.
        auto* rb = gameObject().getComponent<eng::Rigidbody2D>();
        rb->addImpulse(engine().random().insideUnitCircle());
    }
};

std::vector<float> simulate(uint64_t seed) {
    vtest::Harness h(seed, 0.02);
    eng::PhysicsWorld::install(h.engine());
    h.buildScene([](eng::Engine& e) {
        auto wall = [&](Vec2 at, Vec2 size) {
            GameObject& o = e.createObject("Wall");
            o.transform().setPosition({at.x, at.y, 0});
            o.addComponent<eng::BoxCollider2D>(size);
        };
        wall({0, -1}, {20, 2});
        wall({-10, 5}, {1, 12});
        wall({10, 5}, {1, 12});
        eng::Random& r = e.random();
        for (int i = 0; i < 40; ++i) {
            GameObject& o = e.createObject("Body");
            // Draws inside braces run left to right by the language rules, which keeps x before y
            // for a given seed.
            o.transform().setPosition({r.range(-8.0f, 8.0f), r.range(1.0f, 10.0f), 0});
            o.transform().setEulerAngles({0, r.chance(50) ? 180.0f : 0.0f, r.range(0.0f, 360.0f)});
            auto& rb = o.addComponent<eng::Rigidbody2D>();
            rb.setMass(r.range(0.5f, 2.0f));
            rb.setAngularVelocity(r.range(-300.0f, 300.0f));
            if (i % 2)
                o.addComponent<eng::CircleCollider2D>(r.range(0.2f, 0.6f), Vec2{0.1f, 0});
            else
                o.addComponent<eng::BoxCollider2D>(Vec2{r.range(0.3f, 1.0f), r.range(0.3f, 1.0f)});
            o.addComponent<Kick>();
        }
    });
    h.frames(150);
    std::vector<float> out;
    for (auto* rb : h->findComponents<eng::Rigidbody2D>()) {
        const Vec3 p = rb->transform().position();
        const Vec3 e = rb->transform().eulerAngles();
        out.insert(out.end(), {p.x, p.y, e.y, e.z, rb->velocity().x, rb->angularVelocity()});
    }
    return out;
}

TEST(Determinism, SameSeedAndInputsGiveTheSamePositions) {
    const std::vector<float> a = simulate(7);
    // Walls carry no rigid body, so 40 bodies with six floats each give 240 values; the check also
    // stops two empty results from passing as equal.
    ASSERT_EQ(a.size(), 40u * 6u);
    EXPECT_EQ(a, simulate(7)) << "bit for bit";
    EXPECT_NE(a, simulate(8)) << "the seed matters, so the comparison means something";
}

}  // namespace
}  // namespace ptest
