/*
 * Checks which pairs of colliders may touch, first on a bare layer matrix and then through
 * contacts in a running world. The world tests set rules or layers, run frames and compare the
 * logged callbacks, so a rule counts as applied only once a step has reported it. Rule and layer
 * changes made between steps or inside a callback show up as exits and enters in the following
 * step.
 */
#include "PhysicsFixture.hpp"

namespace ptest {
namespace {

using Lines = std::vector<std::string>;

class Layers : public PhysicsFixture {};

TEST(LayerMatrix, NamesAndSymmetricRules) {
    eng::LogCapture log;
    eng::LayerMatrix m;
    EXPECT_EQ(m.name(0), "Default");
    m.setName(12, "Legs");
    EXPECT_EQ(m.indexOf("Legs"), 12);
    EXPECT_EQ(m.indexOf("Nope"), -1);
    EXPECT_EQ(m.indexOf(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_TRUE(m.collides(3, 31));
    m.setCollision(31, 3, false);
    EXPECT_FALSE(m.collides(3, 31));
    // A row holds one bit per layer, set where the two collide: with only 31 switched off, row 3
    // reads 0x7fffffff.
    EXPECT_EQ(m.row(3), ~(1u << 31));
    m.setCollision(3, 32, false);
    EXPECT_TRUE(log.contains("Physics: collision rule (3, 32) ignored: indices run 0..31"));
}

// The layer matrix and the group rule together decide which pairs touch; triggers
// and solid colliders alike.
TEST_F(Layers, MatrixAndGroupRuleDecideWhichPairsTouch) {
    // Group 0 stands for colliders that no group rule here restricts. The three rules below are
    // the only exceptions; other pairs, such as layer 12 with itself, keep colliding.
    enum { kFloor = 8, kStairs = 9, kFeet = 12, kFeetOnStairs = 13 };
    enum { kHeroZones = 1, kZombies = 2 };
    world.setLayerCollision(kFeet, kStairs, false);
    world.setLayerCollision(kFeetOnStairs, kFloor, false);
    world.setGroupCollision(kHeroZones, kZombies, false);
    struct Case {
        const char* what;
        int zoneLayer, zoneGroup, moverLayer, moverGroup;
        bool touch;
    };
    // A pair needs the consent of both rules. In the second case layer 12 meets layer 12, which
    // the matrix allows, yet groups 1 and 2 are kept apart, so nothing touches.
    const Case cases[] = {
        {"hero feet in a stair zone", kFeet, kHeroZones, kFeet, 0, true},
        {"zombie legs on the same layer stay out of it", kFeet, kHeroZones, kFeet, kZombies, false},
        {"zombies among themselves", kFeet, kZombies, kFeet, kZombies, true},
        {"feet and stairs layers kept apart", kStairs, 0, kFeet, 0, false},
        {"feet on stairs and the floor kept apart", kFloor, 0, kFeetOnStairs, 0, false},
        {"feet on stairs on the stairs", kStairs, 0, kFeetOnStairs, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool trigger : {true, false}) {
            GameObject& z = make("Z", {0, 0});
            auto& box = z.addComponent<eng::BoxCollider2D>(Vec2{2, 2});
            box.setTrigger(trigger);
            box.setGroup(c.zoneGroup);
            z.setLayer(c.zoneLayer);
            z.addComponent<ContactLog>(&lines);
            // For the solid case the circle starts at y 1.2 with radius 0.3, so its lowest point
            // is 0.9 and it dips 0.1 into the box, whose top is at 1. One step is then enough for
            // a contact.
            auto& rb = mover("M", {0, trigger ? 0.0f : 1.2f}, 0.3f);
            rb.gameObject().getComponent<eng::CircleCollider2D>()->setGroup(c.moverGroup);
            rb.gameObject().setLayer(c.moverLayer);
            h.frame();
            const Lines got = take();
            const std::string stay = trigger ? "Z trigger-stay M" : "Z stay M";
            EXPECT_EQ(std::count(got.begin(), got.end(), stay), c.touch ? 1 : 0) << stay;
            EXPECT_EQ(world.touchingPairCount(), c.touch ? 1u : 0u);
            h->destroy(z);
            h->destroy(rb.gameObject());
            // Destroying a touching object logs exits; they are dropped here so that the next case
            // starts with an empty log.
            take();
        }
    }
}

// The stair zones switch the layer of the hero's feet when he leaves them: inside an
// exit callback. The next step ends the floor contact and begins the stairs one.
TEST_F(Layers, LayerChangeInsideAnExitCallbackTakesEffectAtTheNextStep) {
    world.setLayerCollision(12, 9, false);  // feet on the floor: not on the flight
    world.setLayerCollision(13, 8, false);  // feet on the flight: not on the floor
    struct StairsEnter : eng::Behaviour<StairsEnter> {
        void onTriggerExit(Collider& other) override { other.gameObject().setLayer(13); }
    };
    GameObject& floor = slab("Floor", {-5, 0}, {5, 0});
    floor.setLayer(8);
    floor.addComponent<ContactLog>(&lines);
    GameObject& flight = slab("Flight", {-5, 0}, {5, 0});  // lies on the floor where it starts
    flight.setLayer(9);
    flight.addComponent<ContactLog>(&lines);
    // The zone covers x -2.25 to -1.75. Feet of radius 0.3 start at -3 and move 0.1 a step, so
    // they are clear of it near x -1.45, after some 16 steps. That is well within the 40 allowed,
    // and still over both slabs.
    zone("Zone", {-2, 0.5f}, {0.5f, 1}).addComponent<StairsEnter>();
    auto& feet = mover("Feet", {-3, 0.3f}, 0.3f);
    feet.gameObject().setLayer(12);
    feet.setVelocity({5, 0});

    bool sawExit = false;
    for (int i = 0; i < 40 && !sawExit; ++i) {
        h.frame();
        const Lines step = take();
        for (const std::string& l : step) sawExit |= l == "Zone trigger-exit Feet";
        if (!sawExit) {
            EXPECT_EQ(std::count(step.begin(), step.end(), "Feet stay Flight"), 0) << i;
            continue;
        }
        EXPECT_EQ(feet.gameObject().layer(), 13);
        // Exits are reported before stays, so the layer is already 13 when this stay arrives: the
        // contact found at the start of the step is still reported to its end.
        EXPECT_EQ(step.back(), "Feet stay Floor") << "this step still stands on the floor";
    }
    // Without this the loop could run out and the checks inside it for the exit step would never
    // have run.
    ASSERT_TRUE(sawExit);
    h.frame();
    EXPECT_EQ(take(), (Lines{"Floor exit Feet", "Feet exit Floor", "Flight enter Feet",
                             "Feet enter Flight", "Flight stay Feet", "Feet stay Flight"}));
    h.frame();
    EXPECT_EQ(take(), (Lines{"Flight stay Feet", "Feet stay Flight"}));
}

TEST_F(Layers, MatrixChangeAtRunTimeRefiltersLivePairs) {
    // Neither object moves in this test, so an exit or enter can come only from the changed rule.
    zone("Z", {0, 0}, {2, 2}).setLayer(4);
    mover("M", {0, 0}).gameObject().setLayer(5);
    h.frame();
    take();
    world.setLayerCollision(4, 5, false);
    h.frame();
    EXPECT_EQ(take(), (Lines{"Z trigger-exit M", "M trigger-exit Z"}));
    // The indices are swapped on purpose: the rule is symmetric, so (5, 4) lifts what (4, 5)
    // forbade.
    world.setLayerCollision(5, 4, true);
    h.frame();
    EXPECT_EQ(take(), (Lines{"Z trigger-enter M", "M trigger-enter Z", "Z trigger-stay M",
                             "M trigger-stay Z"}));
}

}  // namespace
}  // namespace ptest
