/*
 * Steps small physics scenes and checks how rigid bodies, colliders and the world behave together.
 * Apart from the last test, the cases build their objects through the shared fixture, run a number
 * of frames and read the result back from the transform or the body. Frames are the clock: 50 of
 * them make one second, so distances and angles follow from velocity and frame count. The last
 * test starts without a physics world and sees one come into being.
 */
#include "PhysicsFixture.hpp"

namespace ptest {
namespace {

using eng::Rigidbody2D;

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, CollidersJoinTheNearestEnabledRigidBodyElseStayStatic) {
    slab("Floor", {-10, -5}, {10, -5});
    GameObject& root = make("Zombie", {0, 0});
    GameObject& legs = root.createChild("Legs");
    auto& legsCol = legs.addComponent<eng::CircleCollider2D>(0.3f);  // before the body exists
    GameObject& lonely = make("Pickup", {3, 0});
    auto& pickup = lonely.addComponent<eng::BoxCollider2D>();
    EXPECT_EQ(legsCol.attachedRigidbody(), nullptr);

    auto& rb = root.addComponent<Rigidbody2D>();
    // The collider was added first, so it has to pick up the body when the body arrives, not just
    // when the collider itself is made.
    EXPECT_EQ(legsCol.attachedRigidbody(), &rb);
    // The floor is at y = -5 and the circle's radius is 0.3, so its centre comes to rest at -5 +
    // 0.3 = -4.7.
    h.frames(60);
    EXPECT_NEAR(legs.transform().position().y, -4.7f, 0.02f) << "fell with the body onto the floor";
    EXPECT_EQ(lonely.transform().position().y, 0.0f) << "no rigid body: static";
    EXPECT_EQ(pickup.attachedRigidbody(), nullptr);

    rb.setEnabled(false);
    EXPECT_EQ(legsCol.attachedRigidbody(), nullptr);
    // Taken after the body is switched off, so any movement in the next ten frames breaks the
    // exact comparison.
    const float y = root.transform().position().y;
    h.frames(10);
    EXPECT_EQ(root.transform().position().y, y);
    EXPECT_TRUE(legsCol.simulated()) << "held by a static body of its own now";
}

TEST_F(Bodies, ImpulseUsesTheAuthoredMassAndSpinIsInDegrees) {
    world.setGravity({0, 0});
    struct Case {
        const char* what;
        float yaw;  // 180: a side-view object facing left
        Vec2 upAfterQuarterTurn;
    };
    const Case cases[] = {{"facing right", 0, {-1, 0}}, {"facing left", 180, {-1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& head = make("Head", {0, 0});
        head.transform().setEulerAngles({0, c.yaw, 0});
        auto& rb = head.addComponent<Rigidbody2D>();
        rb.setMass(4);
        rb.setAngularDrag(0);
        head.addComponent<eng::CircleCollider2D>(2.0f);  // size does not change the mass
        // 2 / 4 = 0.5 units per second. At a density of one the radius 2 circle would weigh about
        // 12.6 and the result would be about 0.16.
        rb.addImpulse({2, 0});
        EXPECT_EQ(rb.velocity(), (Vec2{0.5f, 0}));
        rb.setVelocity({0, 0});
        rb.setAngularVelocity(90);
        EXPECT_NEAR(rb.angularVelocity(), 90, 1e-4f);
        h.frames(50);  // one second
        // 90 degrees per second for one second turns up from (0, 1) to (-1, 0). Both yaws expect
        // the same vector because the spin is counter-clockwise in the world, whichever way the
        // object faces.
        const Vec3 up = head.transform().up();
        EXPECT_NEAR(up.x, c.upAfterQuarterTurn.x, 1e-3f);
        EXPECT_NEAR(up.y, c.upAfterQuarterTurn.y, 1e-3f);
        EXPECT_EQ(pos2(head), (Vec2{0, 0})) << "spins about its centre";
        // Both cases build their head at the origin, so the first has to go or its circle would
        // overlap the second one.
        h->destroy(head);
    }
}

// Box2D lets a body sleep after half a second at rest and wakes it neither for a
// gravity scale write nor for a static trigger moved onto it.
TEST_F(Bodies, NoBodyEverSleeps) {
    slab("Floor", {-10, 0}, {10, 0});
    auto& hero = mover("Hero", {0, 0.3f}, 0.3f);
    hero.setGravityScale(0);
    GameObject& pickup = zone("Pickup", {5, 5}, {0.5f, 0.5f});
    // Three seconds without gravity, just touching the floor: far beyond the half second of rest
    // that would put a body to sleep.
    h.frames(150);
    pickup.transform().setPosition({0, 0.5f, 0});
    // The zone's centre is now 0.2 above the hero's, within its 0.3 radius. The overlap lasts for
    // both frames, yet it must be reported once.
    h.frames(2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pickup trigger-enter Hero"), 1);

    hero.transform().setPosition({0, 3, 0});
    // Two more seconds at rest in the air, so that the scale write below is what has to start the
    // fall.
    h.frames(100);
    hero.setGravityScale(1);
    h.frames(50);
    EXPECT_LT(hero.transform().position().y, 1.0f) << "falls once gravity is back";
}

TEST_F(Bodies, SettingsAndVelocitySurviveDeactivation) {
    world.setGravity({0, 0});
    auto& rb = mover("Zombie", {0, 0}, 0.3f, false);
    rb.setGravityScale(5);
    rb.setLinearDrag(0.5f);
    rb.setVelocity({3, 0});
    h.frame();
    // Read back after a frame, because drag may already have changed the 3 that was set.
    const Vec2 v = rb.velocity();
    rb.gameObject().setActive(false);
    EXPECT_FALSE(rb.simulated());
    EXPECT_EQ(rb.velocity(), v);
    // Moved while inactive: on its return the body must take this position, not the one it had
    // when it left the simulation.
    rb.transform().setPosition({10, 0, 0});
    rb.gameObject().setActive(true);
    EXPECT_EQ(rb.velocity(), v);
    EXPECT_EQ(rb.gravityScale(), 5.0f);
    h.frame();
    EXPECT_GT(rb.transform().position().x, 10.0f) << "starts where the transform put it";

    GameObject& copy = h->instantiate(rb.gameObject());
    auto* rc = copy.getComponent<Rigidbody2D>();
    EXPECT_EQ(rc->gravityScale(), 5.0f);
    EXPECT_EQ(rc->linearDrag(), 0.5f);
    EXPECT_EQ(rc->velocity(), (Vec2{0, 0})) << "a copy starts at rest";
}

TEST_F(Bodies, KinematicAndStaticBodies) {
    auto& kin = mover("Kinematic", {0, 0}, 0.3f, false);
    kin.setGravityScale(1);
    kin.setBodyType(Rigidbody2D::BodyType::Kinematic);
    // 1 unit per second over 50 frames gives x = 1. The static body below gets the same velocity
    // and must stay at 5.
    kin.setVelocity({1, 0});
    auto& fixed = mover("Static", {5, 0}, 0.3f, false);
    fixed.setGravityScale(1);
    fixed.setBodyType(Rigidbody2D::BodyType::Static);
    fixed.setVelocity({1, 0});
    h.frames(50);
    EXPECT_NEAR(pos2(kin.gameObject()).x, 1.0f, 1e-4f);
    EXPECT_EQ(pos2(kin.gameObject()).y, 0.0f) << "gravity moves no kinematic body";
    EXPECT_EQ(pos2(fixed.gameObject()), (Vec2{5, 0}));
}

TEST(World, FirstEnabledColliderInstallsIt) {
    // A bare harness, because the fixture used above already has a world.
    vtest::Harness h(1, 0.02);
    h.buildScene([](eng::Engine&) {});
    EXPECT_EQ(h->service<eng::PhysicsWorld>(), nullptr);
    GameObject& o = h.make("Ball");
    o.addComponent<eng::Rigidbody2D>();
    o.addComponent<eng::CircleCollider2D>();
    auto* w = h->service<eng::PhysicsWorld>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(&eng::PhysicsWorld::install(h.engine()), w)
        << "installing again returns the same world";
    h.frames(10);
    EXPECT_LT(o.transform().position().y, 0.0f) << "and steps it";
}

}  // namespace
}  // namespace ptest
