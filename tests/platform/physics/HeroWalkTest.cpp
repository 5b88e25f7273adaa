#include <cmath>

#include "PhysicsFixture.hpp"

namespace ptest {
namespace {

constexpr float kStorey = 5.7499f;
constexpr float kSpeed = 5.0f;
constexpr float kFeet = 0.4f;
constexpr float kAirGravity = 14.0f;

// The hero's way of moving: his whole velocity is replaced on every physics step,
// and his feet switch gravity off while they touch anything.
struct Drive : eng::Behaviour<Drive> {
    eng::Rigidbody2D* body = nullptr;
    float direction = 1;
    void onFixedUpdate() override { body->setVelocity({direction * kSpeed, 0}); }
};
struct FeetGravity : eng::Behaviour<FeetGravity> {
    eng::Rigidbody2D* body = nullptr;
    void onCollisionStay(Collider&) override { body->setGravityScale(0); }
    void onCollisionExit(Collider&) override { body->setGravityScale(kAirGravity); }
};

class HeroWalk : public PhysicsFixture {
protected:
    void buildHero(Vec2 at) {
        GameObject& hero = make("_Player", at);
        body = &hero.addComponent<eng::Rigidbody2D>();
        body->setFixedRotation(true);
        drive = &hero.addComponent<Drive>();
        drive->body = body;
        GameObject& legs = hero.createChild("Legs");
        legs.addComponent<eng::CircleCollider2D>(kFeet).setFriction(0);
        legs.addComponent<FeetGravity>().body = body;
    }
    Vec2 at() const { return pos2(body->gameObject()); }

    eng::Rigidbody2D* body = nullptr;
    Drive* drive = nullptr;
};

// A flight of stairs is a ramp one storey high; flights differ in length.
TEST_F(HeroWalk, WalksUpAFlightCrossesTheLandingAndStopsDead) {
    for (float run : {kStorey, 8.0f, 11.5f}) {
        SCOPED_TRACE(run);
        slab("Floor", {-10, 0}, {5, 0});
        slab("Flight", {5, 0}, {5 + run, kStorey});
        slab("Landing", {5 + run, kStorey}, {5 + run + 10, kStorey});
        buildHero({0, kFeet});

        // Stop halfway up the flight, go on, stop again on the landing.
        const float stops[] = {5 + run * 0.5f, 5 + run + 3};
        float lastY = at().y;
        int steps = 0;
        for (float stopX : stops) {
            while (at().x < stopX && steps++ < 1000) {
                h.frame();
                // Over the crest the feet leave the flight for a step and drop back.
                EXPECT_GE(at().y, lastY - 0.01f) << "never sinks on the way up, at " << at().x;
                lastY = at().y;
            }
            ASSERT_LT(steps, 1000) << "stuck at " << at().x << ", " << at().y;
            if (stopX < 5 + run) {
                // Frictionless feet keep the part of the velocity along the flight.
                const float cosA = run / std::hypot(run, kStorey);
                const Vec2 from = at();
                h.frames(10);
                const float dt = h->time().fixedDeltaTime();
                EXPECT_NEAR(at().x - from.x, 10 * dt * kSpeed * cosA * cosA, 0.01f);
            }
            drive->direction = 0;
            h.frame();
            const Vec2 still = at();
            h.frames(100);
            // Box2D's position correction may still settle the last micrometre.
            EXPECT_NEAR(at().x, still.x, 1e-5f) << "no drift, at " << stopX;
            EXPECT_NEAR(at().y, still.y, 1e-5f) << "no drift, at " << stopX;
            EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
            EXPECT_EQ(body->gravityScale(), 0.0f);
            drive->direction = 1;
        }
        EXPECT_NEAR(at().y, kStorey + kFeet, 0.01f) << "on the landing";

        for (GameObject* o :
             {h->find("Floor"), h->find("Flight"), h->find("Landing"), h->find("_Player")})
            h->destroy(*o);
        h.frame();
    }
}

// Off the edge the feet touch nothing: gravity 14 acts within each step, while
// the replaced velocity cancels what it built up in the step before.
TEST_F(HeroWalk, FallsUnderGravityFourteenOffAnEdge) {
    slab("Floor", {-10, 0}, {0, 0});
    buildHero({-2, kFeet});
    int steps = 0;
    while (at().y > kFeet - 0.5f && steps++ < 200) h.frame();
    EXPECT_EQ(body->gravityScale(), kAirGravity);
    const float dt = h->time().fixedDeltaTime();
    const float perStep = 9.81f * kAirGravity * dt * dt;
    const Vec2 before = at();
    h.frames(10);
    EXPECT_NEAR(before.y - at().y, 10 * perStep, 1e-3f);
    EXPECT_NEAR(at().x - before.x, 10 * kSpeed * dt, 1e-3f);

    drive->setEnabled(false);  // nobody replaces the velocity: a free fall
    const float v0 = body->velocity().y;
    h.frames(10);
    EXPECT_NEAR(body->velocity().y, v0 - 10 * 9.81f * kAirGravity * dt, 1e-2f);
}

}  // namespace
}  // namespace ptest
