/*
 * Tests raycasts and circle overlaps against rows of boxes whose faces lie at easily computed
 * places. Most queries run without a single frame in between, so they depend on the world bringing
 * its shapes up to date when asked. Results are compared by object name, with distances, points
 * and normals checked where they matter. Creation order is significant, because it settles ties
 * between colliders and the order of lists.
 */
#include <optional>

#include "PhysicsFixture.hpp"

namespace ptest {
namespace {

using eng::PhysicsWorld;

class Queries : public PhysicsFixture {
protected:
    // Boxes 1 wide along the x axis, as zombies in a row before a wall.
    Collider& box(const std::string& name, float x, int layer, bool trigger = false,
                  Vec2 size = {1, 1}) {
        GameObject& o = make(name, {x, 0});
        o.setLayer(layer);
        auto& c = o.addComponent<eng::BoxCollider2D>(size);
        c.setTrigger(trigger);
        return c;
    }
    // Turns a miss into a word, so hits and misses can share one comparison; no object here may be
    // called "none".
    std::string hitName(const std::optional<eng::RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().name() : "none";
    }
};

TEST_F(Queries, RaycastFindsTheNearestColliderOnTheMaskWithinReach) {
    enum { kEnemy = 10, kWall = 11, kOther = 12 };
    // Each box reaches 0.5 either side of its centre: Ghost 1 to 2, Near 2.5 to 3.5, Wall 5.5 to
    // 6.5, Far 8.5 to 9.5. They are created out of order along x, so creation order cannot pass
    // for nearness.
    box("Far", 9, kEnemy);
    box("Wall", 6, kWall);
    box("Near", 3, kEnemy, /*trigger=*/true);  // hit areas are triggers
    box("Ghost", 1.5f, kOther);
    const uint32_t enemy = PhysicsWorld::layerBit(kEnemy);
    const uint32_t shots = enemy | PhysicsWorld::layerBit(kWall);
    struct Case {
        const char* what;
        Vec2 origin, direction;
        float maxDistance;
        uint32_t mask;
        const char* expect;
        float distance;
    };
    // Expected distances run from the origin to the facing side: from 3.6 the wall is 5.5 - 3.6 =
    // 1.9 away and Far 8.5 - 3.6 = 4.9. The backward ray from 4 meets Near's right side at 3.5,
    // hence 0.5.
    const Case cases[] = {
        {"nearest first, triggers included", {0, 0}, {1, 0}, 100, shots, "Near", 2.5f},
        {"direction need not be unit", {0, 0}, {7, 0}, 100, shots, "Near", 2.5f},
        {"past the first, the wall", {3.6f, 0}, {1, 0}, 100, shots, "Wall", 1.9f},
        {"mask skips the wall", {3.6f, 0}, {1, 0}, 100, enemy, "Far", 4.9f},
        {"layers off the mask are invisible",
         {0, 0},
         {1, 0},
         100,
         PhysicsWorld::layerBit(kOther),
         "Ghost",
         1.0f},
        {"short of reach", {0, 0}, {1, 0}, 2.4f, shots, "none", 0},
        {"reach exactly at the face", {0, 0}, {1, 0}, 2.5f, shots, "Near", 2.5f},
        {"backwards", {4, 0}, {-1, 0}, 100, shots, "Near", 0.5f},
        {"zero direction", {0, 0}, {0, 0}, 100, shots, "none", 0},
        {"misses above", {0, 2}, {1, 0}, 100, PhysicsWorld::kAllLayers, "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = world.raycast(c.origin, c.direction, c.maxDistance, c.mask);
        EXPECT_EQ(hitName(hit), c.expect);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
        // Distance is measured in world units whatever the length of the direction, so {7, 0} is
        // normalized before the hit point is worked out.
        const Vec2 d = c.direction.normalized();
        EXPECT_NEAR(hit->point.x, c.origin.x + d.x * c.distance, 1e-5f);
        // Rays that hit in this table are horizontal, so the height of the origin is kept.
        EXPECT_NEAR(hit->point.y, c.origin.y, 1e-5f);
        EXPECT_NEAR(hit->normal.x, -d.x, 1e-5f) << "the face the ray meets";
    }
}

// A piercing shot steps its origin past the element it hit by that element's size
// and may start inside the next: that one is hit at distance 0.
TEST_F(Queries, RaycastStartingInsideAColliderHitsItAtDistanceZero) {
    box("Wide", 2, 10, false, {3, 1});     // x 0.5 .. 3.5, created first
    box("Inner", 2.5f, 10, true, {1, 1});  // x 2 .. 3, inside Wide
    box("Beyond", 6, 10);
    box("Other", 2.2f, 11);
    const uint32_t mask = PhysicsWorld::layerBit(10);

    auto inBoth = world.raycast({2.5f, 0}, {1, 0}, 100, mask);
    EXPECT_EQ(hitName(inBoth), "Wide") << "the lowest id when several contain the origin";
    EXPECT_EQ(inBoth->distance, 0.0f);
    EXPECT_EQ(inBoth->point, (Vec2{2.5f, 0}));
    // With no face to meet, the normal is the reverse of the ray's direction.
    EXPECT_EQ(inBoth->normal, (Vec2{-1, 0}));
    EXPECT_EQ(hitName(world.raycast({2.5f, 0}, {1, 0}, 0, mask)), "Wide") << "even with no reach";
    EXPECT_EQ(hitName(world.raycast({2.2f, 0}, {1, 0}, 100, PhysicsWorld::layerBit(11))), "Other");
    // 3.6 lies just past Wide, which ends at 3.5, so the ray travels on to Beyond.
    EXPECT_EQ(hitName(world.raycast({3.6f, 0}, {1, 0}, 100, mask)), "Beyond");
}

TEST_F(Queries, OverlapCircleListsCollidersOnTheMaskInCreationOrder) {
    // Created right to left, so creation order is not the order along x or of distance.
    box("C", 1.0f, 10);
    box("B", 0.0f, 10, true);
    box("Off", 0.5f, 11);
    box("A", -1.0f, 10);
    box("Far", 5.0f, 10);
    // The circle's top is at -1.2 + 0.5 = -0.7, inside the query radius of 1.2 although its centre
    // lies right on the edge: overlap goes by shape, not by centre.
    GameObject& lying = make("Circle", {0, -1.2f});
    lying.setLayer(10);
    lying.addComponent<eng::CircleCollider2D>(0.5f);

    std::vector<Collider*> found;
    // This overload fills the caller's vector and returns the number found; the shorter one below
    // returns the vector itself. Far begins at x 4.5 and stays out of both, while Off is added
    // once the mask is left out.
    EXPECT_EQ(world.overlapCircle({0, 0}, 1.2f, PhysicsWorld::layerBit(10), found), 4u);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A", "Circle"}));
    EXPECT_EQ(world.overlapCircle({0, 0}, 1.2f).size(), 5u) << "every layer by default";
    EXPECT_TRUE(world.overlapCircle({3, 3}, 0.5f).empty());
}

// Transform writes reach Box2D before the next query, not only at the next step.
TEST_F(Queries, QueriesSeeTransformWritesAndNewCollidersAtOnce) {
    auto& rb = mover("Body", {0, 0}, 0.5f, false);
    // The 10 here is the x position and the 0 the layer. No frame runs in this test, so a stale
    // shape would still be found at its first place.
    Collider& c = box("Static", 10, 0);
    rb.transform().setPosition({20, 0, 0});
    c.transform().setPosition({30, 0, 0});
    EXPECT_EQ(hitName(world.raycast({20, 5}, {0, -1}, 10)), "Body");
    EXPECT_EQ(hitName(world.raycast({30, 5}, {0, -1}, 10)), "Static");
    // The old place must be empty too, which shows that the shape was moved and not duplicated.
    EXPECT_EQ(hitName(world.raycast({0, 5}, {0, -1}, 10)), "none");
    GameObject& late = make("Late", {40, 0});
    late.addComponent<eng::CircleCollider2D>(0.5f);
    EXPECT_EQ(hitName(world.raycast({40, 5}, {0, -1}, 10)), "Late");
    late.getComponent<eng::CircleCollider2D>()->setRadius(2);
    // From height 5 down to the enlarged circle's top at 2 is 3; the former radius of 0.5 would
    // give 4.5.
    EXPECT_NEAR(world.raycast({40, 5}, {0, -1}, 10)->distance, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace ptest
