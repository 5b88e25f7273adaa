/*
 * Turns a small Tiled house into a live scene and checks the result, first by reading components
 * and then by moving a body through it. LevelWithHouse does the shared set-up: the map text is
 * parsed, built into a template, and the template is copied into the scene, so the tests look at
 * the copy. One test compares floors, flights, drops, house info and collision layers with the
 * numbers drawn on the map. The other steps the physics and switches a foot's layer by hand, to
 * show which parts of a flight carry it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TiledFixture.hpp"
#include "house/FallStairs.hpp"
#include "house/HouseInfo.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "house/Platform.hpp"
#include "house/Stairs.hpp"
#include "house/StartPlayerPlatform.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

using eng::GameObject;
using eng::Vec2;
using vastyn::HouseMap;
using vtest::TiledMap;

namespace {

constexpr float kS = HouseMap::kStoreyHeight;

// A level scene with the house's registries on `_Game` and a physics world
// whose layers follow the house tuning; the house copied in as "LevelData".
class LevelWithHouse {
public:
    // The order counts. The layers are applied before the level's colliders are made, and the
    // registries stand on `_Game` before the level is copied in, since platforms and stairs get
    // their numbers by registering. A parse error is only an EXPECT, so construction goes on after
    // it.
    explicit LevelWithHouse(const std::string& mapText) : h(1, 0.02) {
        world = &eng::PhysicsWorld::install(h.engine());
        tuning.applyLayers(*world);
        h.buildScene([](eng::Engine& e) {
            GameObject& game = e.createObject("_Game");
            game.addComponent<vastyn::ManagerPlatforms>();
            game.addComponent<vastyn::ManagerStairs>();
        });
        std::vector<std::string> errors;
        map = vastyn::HouseMapLoader::parse(mapText, "houses/test.tmj", errors);
        EXPECT_TRUE(errors.empty());
        layout = vastyn::HouseLayoutBuilder::build(h.engine(), map, tuning);
        level = &h->instantiate(*layout.prefLevelData);
        level->setName("LevelData");
        // Route tables fill over several frames and queries answer null until then, so these
        // frames must pass before a test asks ManagerPlatforms for a way.
        h.frames(5);
    }

    // Members are destroyed in reverse order, so the harness outlives the layout built with its
    // engine. The raw pointers below it own nothing.
    vtest::Harness h;
    vastyn::HouseTuning tuning;
    eng::PhysicsWorld* world = nullptr;
    HouseMap map;
    vastyn::HouseLayout layout;
    GameObject* level = nullptr;
};

// The pit comes after the small house's twelve objects, hence the name Pit13 in the scene. landX
// is in pixels: 16 * 32 = 512 px reads back as x 16. With no toStorey it drops one storey, from 1
// to 0.
TiledMap houseWithPit() {
    TiledMap m = vtest::smallHouse();
    m.rect("Pit", 19, 21, kS, kS + 0.5, {TiledMap::str("edge", "right"), TiledMap::num("landX", 16 * 32)});
    return m;
}

}  // namespace

TEST(Layout, FloorsFlightsAndDropsCarryTheirMapGeometry) {
    LevelWithHouse house(houseWithPit().text());
    GameObject& level = *house.level;
    auto* floor0 = level.find("Floors/Floor0");
    auto* floor1 = level.find("Floors/Floor1");
    ASSERT_TRUE(floor0 && floor1);
    EXPECT_EQ(floor0->getComponent<vastyn::IPlatform>()->getNumberPlatform(), 0);
    EXPECT_EQ(floor1->getComponent<vastyn::IPlatform>()->getNumberPlatform(), 1);

    // The number in a scene name is the object's number in the map, so adding an object earlier in
    // smallHouse() would rename Stairs8, Pit13 and Wall3.
    auto* stairs = level.find("Stairs/Stairs8")->getComponent<vastyn::Stairs>();
    EXPECT_EQ(stairs->goPlatformDown.get(), floor0) << "refs point into the copy, not the template";
    EXPECT_EQ(stairs->getPlatforms(), (vastyn::Vector2Int{0, 1}));
    EXPECT_EQ(stairs->numberStairs(), 0) << "flights register before drops";
    EXPECT_FALSE(stairs->leftStairs()) << "entered on the left, it runs to the right";
    EXPECT_FLOAT_EQ(stairs->posXEnter(), 10);
    // The flight spans x 10 to 18 and its landing fills the last 2 units, 16 to 18, so the centre
    // is 17.
    EXPECT_FLOAT_EQ(stairs->posXCenter(), 17);

    auto* pit = level.find("Pits/Pit13")->getComponent<vastyn::FallStairs>();
    EXPECT_EQ(pit->numberStairs(), 1);
    // A drop cannot be entered from below, so the lower number is -1; the floor it lands on comes
    // from fallPlatform() instead.
    EXPECT_EQ(pit->getPlatforms(), (vastyn::Vector2Int{-1, 1}));
    EXPECT_EQ(pit->fallPlatform(), 0);
    EXPECT_TRUE(pit->fall());
    EXPECT_TRUE(pit->leftStairs()) << "jumping from the right edge, the hole lies left";
    EXPECT_FLOAT_EQ(pit->posXEnter(), 21);
    EXPECT_EQ(pit->getEndPos(), (Vec2{16, 0}));
    EXPECT_EQ(pit->getIFallStairs(), pit);

    auto* start = level.getComponent<vastyn::StartPlayerPlatform>();
    EXPECT_EQ(start->goPlayerPlatform.get(), floor1);
    EXPECT_EQ(house.layout.positionVastyn, (eng::Vec3{14, kS, 0}));

    auto* info = level.getComponent<vastyn::HouseInfo>();
    ASSERT_EQ(info->floors.size(), 2u);
    ASSERT_EQ(info->floors[0].exits.size(), 1u);
    // A flight works both ways, so on floor 0 it is both an exit and an enter. The drop is an exit
    // of floor 1 and an enter of floor 0, which gives the counts 1, 2 and 2 below.
    EXPECT_EQ(info->floors[0].exits[0].positionEnter, (Vec2{10, 0}));
    EXPECT_EQ(info->floors[0].exits[0].positionCenter, (Vec2{17, kS / 2}));
    ASSERT_EQ(info->floors[0].enters.size(), 2u) << "the flight and the drop";
    EXPECT_TRUE(info->floors[0].enters[1].theFall);
    EXPECT_EQ(info->floors[1].exits.size(), 2u);

    auto* platforms = house.h->find("_Game")->getComponent<vastyn::ManagerPlatforms>();
    // Both answers are fixed although the queries draw at random: the first leaves the pit out,
    // and the pit cannot lead up in the second, so the flight is the one candidate.
    EXPECT_EQ(platforms->RandomStairsOnTheWayNotFall(1, 0), stairs);
    EXPECT_EQ(platforms->RandomStairsOnTheWay(0, 1), stairs);

    // Ramps, landing and slab need layers of their own, because a foot chooses what it stands on
    // by its layer alone.
    const auto& layers = house.tuning.physicsLayers;
    EXPECT_EQ(floor0->find("Slab")->layer(), layers.floorSlab);
    EXPECT_EQ(level.find("Stairs/Stairs8/LowerRamp")->layer(), layers.stairsLowerRamp);
    EXPECT_EQ(level.find("Stairs/Stairs8/UpperRamp")->layer(), layers.stairsUpperRamp);
    EXPECT_EQ(level.find("Stairs/Stairs8/Landing")->layer(), layers.stairsLanding);
    EXPECT_EQ(level.find("Walls/Wall3")->layer(), layers.wall);
    EXPECT_NE(level.find("Walls/Wall3")->getComponent<eng::BoxCollider2D>(), nullptr);
}

// A foot moved as the hero's is (whole velocity set every step, gravity off
// while it touches anything), with its layer switched where the flight's zones
// will switch it: on at the entry, over at the landing, off at the top.
namespace {

struct Foot : eng::Behaviour<Foot> {
    // Not owned. It must be set before the first physics step, as onFixedUpdate uses it unchecked.
    eng::Rigidbody2D* body = nullptr;
    float direction = 0;
    // The vertical part is reset to 0 each step, so height on a ramp is gained by contact and not
    // by a commanded climb.
    void onFixedUpdate() override { body->setVelocity({direction * 5.0f, 0}); }
    void onCollisionStay(eng::Collider&) override { body->setGravityScale(0); }
    // Leaving one of two touching colliders also lands here; the next stay call from the other one
    // turns gravity off again.
    void onCollisionExit(eng::Collider&) override { body->setGravityScale(14); }
};

}  // namespace

TEST(Layout, AFootClimbsAFlightOnlyOnItsLayersAndWalksPastOnTheFloorLayer) {
    constexpr float kR = 0.4f;
    for (const char* entry : {"left", "right"}) {
        SCOPED_TRACE(entry);
        LevelWithHouse level(vtest::smallHouse(entry).text());
        const auto& L = level.tuning.physicsLayers;
        const HouseMap::Flight& f = level.map.flights.at(0);
        // Distances below are multiplied by dir, so one set of conditions serves both mirror
        // images: a positive value means the same side of the flight whichever end is the entry.
        const float dir = f.entryRight ? -1.0f : 1.0f;  // from the entry towards the landing

        GameObject& o = level.h.make("Foot");
        // With the entry at x 10 and dir 1 the foot starts at x 7, its centre a hair above resting
        // height so that it does not begin inside the slab.
        o.transform().setPosition({f.entryX() - dir * 3, kR + 0.01f, 0});
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setFixedRotation(true);
        // Without friction, contact does not brake the foot along floor or ramp.
        o.addComponent<eng::CircleCollider2D>(kR).setFriction(0);
        auto& foot = o.addComponent<Foot>();
        foot.body = &rb;
        o.setLayer(L.feetOnFloor);
        auto x = [&] { return o.transform().position().x; };
        auto y = [&] { return o.transform().position().y; };
        // Walks in direction d until past(x) holds.
        auto walk = [&](float d, const std::function<bool()>& past) {
            foot.direction = d;
            int steps = 0;
            while (!past() && steps++ < 1000) level.h.frame();
            // The limit turns a blocked foot into a failure instead of an endless loop. ASSERT
            // leaves only this lambda, so the test itself continues.
            ASSERT_LT(steps, 1000) << "stuck at " << x() << ", " << y();
        };

        // On the floor layer the flight is not there: straight on under it.
        walk(dir, [&] { return (x() - f.entryX()) * dir > 6; });
        // At 6 units past the entry a foot on the ramp would be well above the floor, so resting
        // height proves the ramp was ignored.
        EXPECT_NEAR(y(), kR, 0.05f);
        walk(-dir, [&] { return (f.entryX() - x()) * dir > 0.5f; });

        // Onto the lower ramp at the entry, up to the landing, over to the upper ramp.
        o.setLayer(L.feetOnLowerRamp);
        walk(dir, [&] { return (x() - f.centerX()) * dir >= 0; });
        EXPECT_NEAR(y(), kS / 2 + kR, 0.05f) << "on the landing";
        // The switch comes at the landing's centre. The upper ramp runs back over the lower one,
        // so the foot now turns round and reaches the upper floor above the entry.
        o.setLayer(L.feetOnUpperRamp);
        walk(-dir, [&] { return (f.entryX() - x()) * dir > 0.5f; });
        EXPECT_NEAR(y(), kS + kR, 0.05f) << "at the top, on the upper apron";
        o.setLayer(L.feetOnFloor);
        walk(-dir, [&] { return (f.entryX() - x()) * dir > 2.5f; });
        EXPECT_NEAR(y(), kS + kR, 0.05f) << "on the upper floor";
        // Back on the floor layer, the foot must cross the flight's top on the upper slab without
        // sinking into the ramps.
        walk(dir, [&] { return (x() - f.entryX()) * dir > 6; });
        EXPECT_NEAR(y(), kS + kR, 0.05f) << "over the top of the flight";
    }
}
