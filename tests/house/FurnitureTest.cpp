// Doors, the door manager, scenery hits and the map rules bookcases bring.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "TiledFixture.hpp"
#include "house/Door.hpp"
#include "house/EnvironmentHit.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseValidator.hpp"
#include "house/IEffectHitGround.hpp"
#include "house/ManagerDoors.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/Harness.hpp"
#include "weapons/ListElementsForHitting.hpp"

using eng::GameObject;
using eng::Vec2;
using vastyn::HouseMap;
using vtest::TiledMap;

namespace {

// Positions in these tests are in units, while distances in map properties are in pixels, 32 to
// the unit.
constexpr double kS = TiledMap::kStorey;

// Where the marks go, as the hit effect pool on the main camera takes them.
struct Marks : eng::Behaviour<Marks>, vastyn::IEffectHitGround {
    // Kept in the order the shots land, so a test can pick a mark by its index.
    std::vector<std::pair<Vec2, Vec2>> shown;
    void ActivateEffectHitGround(Vec2 pos, Vec2 dir) override { shown.push_back({pos, dir}); }
};

// The house of a map copied into a scene with the hit registry and the marks.
class Furnished {
public:
    // Sets up physics, then the scene's registries, then the level. The dress callback edits the
    // built prefab before it is instantiated, so its changes are present when the components
    // start.
    explicit Furnished(const TiledMap& m, const std::function<void(GameObject&)>& dress = {})
        : h(1, 0.02) {
        world = &eng::PhysicsWorld::install(h.engine());
        // The tuning is default constructed, so these tests do not depend on the shipped
        // tuning.json.
        tuning.applyLayers(*world);
        h.buildScene([this](eng::Engine& e) {
            GameObject& game = e.createObject("_Game");
            game.addComponent<vastyn::ManagerPlatforms>();
            game.addComponent<vastyn::ManagerStairs>();
            // The registry and the marks exist before the level does, so that its scenery can find
            // both.
            hits = &game.addComponent<vastyn::ListElementsForHitting>();
            marks = &e.createObject("Main Camera").addComponent<Marks>();
        });
        std::vector<std::string> errors;
        map = vastyn::HouseMapLoader::parse(m.text(), "houses/test.tmj", errors);
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        vastyn::HouseLayout layout = vastyn::HouseLayoutBuilder::build(h.engine(), map, tuning);
        if (dress) dress(*layout.prefLevelData);
        level = &h->instantiate(*layout.prefLevelData);
        level->setName("LevelData");
        // Lets the copied components start, so that doors and scenery are ready before a test asks
        // them anything.
        h.frames(3);
    }

    vastyn::Door& door(const std::string& name) {
        // The name must exist in the level, as a missing door is not checked for.
        return *level->find("Doors/" + name)->getComponent<vastyn::Door>();
    }
    // A shot along a ray, as the shooter resolves it: what it lost, -1 for nothing registered.
    int shoot(Vec2 from, Vec2 dir, int damage) {
        const auto& l = tuning.physicsLayers;
        // The ray sees slabs, walls and scenery. Ramps, zones and bookcases are on other layers,
        // so shots pass through them.
        const uint32_t mask = eng::PhysicsWorld::layerBit(l.floorSlab) |
                              eng::PhysicsWorld::layerBit(l.wall) |
                              eng::PhysicsWorld::layerBit(l.scenery);
        // Hitting nothing within 100 units gives -1, the same as hitting a collider the registry
        // does not know.
        auto hit = world->raycast(from, dir, 100, mask);
        if (!hit) return -1;
        vastyn::IControllableHitting* e = hits->GetIControllHitting(*hit->collider);
        return e ? e->Hit(damage, hit->point, dir) : -1;
    }

    // Declared first and so destroyed last. The raw pointers below refer to objects that live in
    // its engine.
    vtest::Harness h;
    vastyn::HouseTuning tuning;
    eng::PhysicsWorld* world = nullptr;
    vastyn::ListElementsForHitting* hits = nullptr;
    Marks* marks = nullptr;
    HouseMap map;
    GameObject* level = nullptr;
};

// The small house with a hatch onto storey 1 and the boss's gate.
TiledMap doorsHouse() {
    TiledMap m = vtest::smallHouse();
    // landX is in pixels, so 704 puts the landing at x 22, two units to the right of the hatch.
    m.point("Door", 20, kS + 4,
            {TiledMap::flag("fall", true), TiledMap::num("landX", 22 * 32)});  // id 13
    // The ids 13 and 14 follow from the small house using the first 12. An object added to that
    // house shifts them, and with them the door names used in the tests.
    m.point("Door", 3, 0,
            {TiledMap::num("spawnOffset", -32), TiledMap::flag("boss", true)});  // id 14
    return m;
}

}  // namespace

TEST(Doors, EachDoorKnowsItsFloorAndWhereItsZombieAppears) {
    // Code may set an ordinary door's offset to nothing; the maps refuse it.
    Furnished f(doorsHouse(), [](GameObject& layout) {
        // On the prefab this field is an offset from the door. After the start it holds a world
        // position, which is why a zero here is expected as (24, 0) below.
        layout.find("Doors/Door10")->getComponent<vastyn::Door>()->positionSpawn = {0, 0};
    });
    struct Case {
        const char* door;
        int platform;
        Vec2 positionDoor, positionSpawn;
    };
    // Door9 shows an offset to the left, Door10 no offset at all. Door13 hangs 4 above storey 1
    // yet belongs to platform 1, and its zombie appears on that floor at the landing x.
    const Case cases[] = {
        {"Door9", 0, {6, 0}, {3, 0}},
        {"Door10", 0, {24, 0}, {24, 0}},
        {"Door13", 1, {20, static_cast<float>(kS) + 4}, {22, static_cast<float>(kS)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        vastyn::Door& d = f.door(c.door);
        EXPECT_EQ(d.platform(), c.platform);
        EXPECT_NEAR(d.positionDoor().x, c.positionDoor.x, 1e-4f);
        EXPECT_NEAR(d.positionDoor().y, c.positionDoor.y, 1e-3f);
        EXPECT_NEAR(d.positionSpawn.x, c.positionSpawn.x, 1e-4f);
        EXPECT_NEAR(d.positionSpawn.y, c.positionSpawn.y, 1e-3f);
    }
}

TEST(Doors, TheManagerChoosesAnOrdinaryDoorUniformly) {
    Furnished f(doorsHouse());
    auto* manager = f.level->getComponent<vastyn::ManagerDoors>();
    ASSERT_NE(manager, nullptr);
    // The three are Door9, Door10 and the hatch Door13.
    ASSERT_EQ(manager->doors.size(), 3u) << "the boss's gate is not among them";
    std::map<vastyn::Door*, int> drawn;
    // Each door should come up about 1000 times with a standard deviation near 26, so a margin of
    // 100 leaves room for chance but not for a lopsided choice.
    for (int i = 0; i < 3000; ++i) ++drawn[manager->getRandomDoor()];
    EXPECT_EQ(drawn.count(&f.door("Door14")), 0u);
    ASSERT_EQ(drawn.size(), 3u);
    for (auto& [door, n] : drawn) EXPECT_NEAR(n, 1000, 100) << door->gameObject().name();

    // Emptying the list by hand reaches the case of a level without ordinary doors.
    manager->doors.clear();
    EXPECT_EQ(manager->getRandomDoor(), nullptr) << "no door: none";
}

// Whatever a shot's damage, scenery takes its bulletDamage of it, marks where
// it landed and hands the mark the shot's direction to turn away from.
TEST(Scenery, EverySlabWallAndPieceOfFurnitureTakesItsShareOfAShot) {
    TiledMap m = vtest::smallHouse();
    // The crate covers x 20 to 22 and y 0 to 1.5, so a level shot at height 1 meets its left face
    // at x 20.
    m.rect("Scenery", 20, 22, 0, 1.5,
           {TiledMap::whole("bulletDamage", 60), TiledMap::str("hitSound", "metal")});
    Furnished f(m);
    const auto hitsOf = f.level->getComponentsInChildren<vastyn::EnvironmentHit>(true);
    // There is one hit component for each floor and each solid, the added crate included.
    EXPECT_EQ(hitsOf.size(), f.map.floors.size() + f.map.solids.size());
    // The result does not scale with the damage: 1, 34 and 1000 all give 60 from the crate and 100
    // from the wall and the slab.
    for (int damage : {1, 34, 1000}) {
        SCOPED_TRACE(damage);
        EXPECT_EQ(f.shoot({15, 1}, {1, 0}, damage), 60) << "the crate";
        EXPECT_EQ(f.shoot({15, 1}, {-1, 0}, damage), 100) << "the wall";
        EXPECT_EQ(f.shoot({15, 1}, {0, -1}, damage), 100) << "the slab";
    }
    // Three damages times three shots make 9 marks. The first three are the crate, the wall and
    // the slab of the first round, which the lines below rely on.
    ASSERT_EQ(f.marks->shown.size(), 9u);
    EXPECT_NEAR(f.marks->shown[0].first.x, 20, 0.02f);
    EXPECT_EQ(f.marks->shown[0].second, (Vec2{1, 0}));
    EXPECT_NEAR(f.marks->shown[1].first.x, 1, 0.02f) << "the boundary wall's face";
    EXPECT_NEAR(f.marks->shown[2].first.y, 0, 0.02f);
    auto* crate = f.level->find("Scenery/Scenery13")->getComponent<vastyn::EnvironmentHit>();
    // The collider takes its size from the map rectangle: 22 - 20 wide and 1.5 high.
    EXPECT_EQ(crate->SizeCollider(), (Vec2{2, 1.5f}));
}

TEST(HouseMap, BookcasesNeedRoomAroundThem) {
    struct Case {
        const char* what;
        std::function<void(TiledMap&)> change;
        const char* error;
    };
    // Messages are in pixels. A bookcase at x 7.5 stands at 240, and 240 - 113.6 gives the landing
    // at 126.4. Bookcase 11 lands at 558.4, which is 17.45 units and so inside the wall from 17 to
    // 18. Added objects get id 13, the next after the small house's own.
    const Case cases[] = {
        {"a zombie climbing over lands off the floor",
         [](TiledMap& m) { m.point("Bookcase", 7.5, kS); },
         "object 13 (Bookcase): a zombie climbing over it lands at x 126.4 px (113.6 px to its "
         "left), "
         "off the floor of storey 1"},
        {"into a wall", [](TiledMap& m) { m.wall(17, 18, 0, 2); },
         "object 11 (Bookcase): a zombie climbing over it lands at x 558.4 px (113.6 px to its "
         "left), "
         "inside Wall 13"},
        {"its trigger by a stair zone", [](TiledMap& m) { m.point("Bookcase", 7.5, 0); },
         "object 13 (Bookcase): where the hero stands to use it (x 156.8 px to 304 px) lies within "
         "25.6 px of the stairs foot zone of object 8 (Stairs)"},
        {"two triggers together", [](TiledMap& m) { m.point("Bookcase", 26, 0); },
         "lies within 25.6 px of Bookcase 11's"},
        {"lying over the top of a flight",
         [](TiledMap& m) { m.point("Bookcase", 11.5, kS, {TiledMap::flag("lying", true)}); },
         "object 13 (Bookcase): lying, it would hang over the top of Stairs 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiledMap m = vtest::smallHouse();
        c.change(m);
        std::vector<std::string> errors;
        HouseMap map = vastyn::HouseMapLoader::parse(m.text(), "houses/test.tmj", errors);
        // The changed map must still load cleanly, which shows that these rules belong to the
        // validator and not to the loader.
        ASSERT_TRUE(errors.empty()) << errors.front();
        vastyn::HouseValidator::validate(map, errors);
        std::string all;
        for (auto& e : errors) all += e + "\n";
        // Searching the joined text lets one change break several rules, as long as the expected
        // message is among them.
        EXPECT_NE(all.find(c.error), std::string::npos) << all;
    }
}
