/*
 * Builds each shipped house with its generated art and compares where the pictures land with the
 * map they came from. Both tests load the tuning and the map, register the asset service, build
 * the level and walk the finished object tree. No frame is run, so what they measure is the layout
 * as the builder leaves it. World boxes worked out from sprite size, pivot and transform are held
 * against ladders, doors, walls and the roof, while ramps are matched by their walking line.
 * Without generated art the tests skip themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseValidator.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"
#include "support/ShippedHouses.hpp"

namespace fs = std::filesystem;
using eng::GameObject;
using eng::Vec2;
using vastyn::HouseMap;

namespace {

const fs::path kContent = VASTYN_CONTENT_DIR;
const fs::path kAssets = VASTYN_ASSET_DIR;
constexpr float kS = HouseMap::kStoreyHeight;

// Visits a parent before its children, in child order, so lists gathered through it keep the order
// of the tree.
void walk(const GameObject& o, const std::function<void(const GameObject&)>& f) {
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), f);
}

struct Box {
    float left, right, bottom, top;
};

// Where a picture lands in the world, from its sprite, pivot and transform.
Box bounds(const GameObject& o) {
    // The object must carry a renderer with a sprite, as neither pointer is checked here. Callers
    // take their objects from pictures(), which has filtered for both.
    const eng::Sprite& s = *o.getComponent<eng::SpriteRenderer>()->sprite();
    const Vec2 size = s.size(), p = s.pivot();
    // The box starts inside out, so the first corner replaces all four sides.
    Box b{1e9f, -1e9f, 1e9f, -1e9f};
    for (float u : {0.0f, 1.0f})
        for (float v : {0.0f, 1.0f}) {
            // A 2 by 1 sprite with its pivot at (0.5, 0) has local corners from (-1, 0) to (1, 1).
            // All four corners are transformed before the extremes are taken, since mirroring or
            // turning can change which one is leftmost or lowest.
            eng::Vec3 w = o.transform().transformPoint({(u - p.x) * size.x, (v - p.y) * size.y, 0});
            b = {std::min(b.left, w.x), std::max(b.right, w.x), std::min(b.bottom, w.y),
                 std::max(b.top, w.y)};
        }
    return b;
}

// An empty name accepts every sprite, and a renderer without a sprite is left out. The pointers
// are borrowed from the tree, so they last no longer than the level.
std::vector<const GameObject*> pictures(const GameObject& root, std::string_view sprite = {}) {
    std::vector<const GameObject*> out;
    walk(root, [&](const GameObject& o) {
        auto* r = o.getComponent<eng::SpriteRenderer>();
        if (r && r->sprite() && (sprite.empty() || r->sprite()->name() == sprite))
            out.push_back(&o);
    });
    return out;
}

// The top face of a plank collider, left end first.
std::pair<Vec2, Vec2> topFace(const GameObject& plank) {
    // The box is taken as centred on the object's origin, and its local left end as still being on
    // the left in the world. rampOn below relies on that order.
    const Vec2 size = plank.getComponent<eng::BoxCollider2D>()->size();
    eng::Vec3 a = plank.transform().transformPoint({-size.x / 2, size.y / 2, 0});
    eng::Vec3 b = plank.transform().transformPoint({size.x / 2, size.y / 2, 0});
    return {{a.x, a.y}, {b.x, b.y}};
}

// The parameter is the file name of a house under content/houses. The fixture holds no state, so
// each test loads and builds its own house.
class DressedHouse : public ::testing::TestWithParam<std::string> {};

}  // namespace

// Every ramp's picture lies on the ramp one walks, every ladder and door has its
// picture, and no picture can stop a walker or a shot.
TEST_P(DressedHouse, PicturesCoverWhatTheHeroUsesAndCollideWithNothing) {
    if (!fs::exists(kAssets / "art" / "house.json"))
        GTEST_SKIP() << "no generated art in " << kAssets;
    // Tuning, loading and validation all append to this list, so the one assertion before the
    // build covers the three.
    std::vector<std::string> errors;
    vastyn::HouseTuning tuning =
        vastyn::HouseTuning::load(kContent / "tuning.json", "tuning.json", errors);
    HouseMap map =
        vastyn::HouseMapLoader::load(kContent / "houses" / GetParam(), GetParam(), errors);
    vastyn::HouseValidator::validate(map, errors);
    ASSERT_TRUE(errors.empty());

    vtest::Harness h;
    // The asset service is registered before the build so that it is in place when the builder
    // runs.
    h->setService(std::make_shared<eng::Assets>(kAssets));
    const GameObject& level =
        *vastyn::HouseLayoutBuilder::build(h.engine(), map, tuning).prefLevelData;

    // The check looks at the picture's own object. A collider on its parent is fine, so a picture
    // can hang under the thing it shows.
    for (const GameObject* o : pictures(level))
        EXPECT_EQ(o->getComponent<eng::Collider>(), nullptr) << o->name();

    // The ramp picture's walking line runs from its pivot to the far corner of its steps.
    const auto ramps = pictures(level, "house_stair_ramp");
    // Any ramp picture in the level may match, not just one belonging to the flight being checked.
    auto rampOn = [&](const std::pair<Vec2, Vec2>& face) {
        return std::any_of(ramps.begin(), ramps.end(), [&](const GameObject* o) {
            eng::Vec3 a = o->transform().transformPoint({0, 0, 0});
            // In local units the far corner is (7, 5.75). Mirrored in x and placed at (10, 0), the
            // line runs from (10, 0) to (3, 5.75), which fits a plank falling from (3, 5.75) to
            // (10, 0).
            eng::Vec3 b = o->transform().transformPoint({224.0f / 32, 184.0f / 32, 0});
            Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)},
                hi{std::max(a.x, b.x), std::max(a.y, b.y)};
            // The walking line climbs the way the plank does.
            const bool rises = (b.x - a.x) * (b.y - a.y) > 0;
            // Both diagonals of a rectangle have the same extremes, so without comparing the slope
            // a picture leaning the wrong way would match.
            const bool plankRises = face.second.y > face.first.y;
            return rises == plankRises && std::fabs(lo.x - face.first.x) < 0.02f &&
                   std::fabs(hi.x - face.second.x) < 0.02f &&
                   std::fabs(lo.y - std::min(face.first.y, face.second.y)) < 0.02f &&
                   std::fabs(hi.y - std::max(face.first.y, face.second.y)) < 0.02f;
        });
    };
    for (const auto& f : map.flights)
        for (const char* plank : {"LowerRamp", "UpperRamp"}) {
            const GameObject* o = level.find("Stairs/Stairs" + std::to_string(f.id) + "/" + plank);
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(rampOn(topFace(*o))) << GetParam() << ": flight " << f.id << " " << plank;
        }

    for (const auto& l : map.ladders) {
        const GameObject* o = level.find("Ladders/Ladder" + std::to_string(l.id));
        ASSERT_NE(o, nullptr);
        // If no picture spans the ladder these values stay as they are, and both expectations
        // below fail.
        float low = 1e9f, high = -1e9f;
        for (const GameObject* p : pictures(*o)) {
            Box b = bounds(*p);
            if (b.left <= l.x() && l.x() <= b.right)
                low = std::min(low, b.bottom), high = std::max(high, b.top);
        }
        // Together the pictures must reach from the storey the ladder stands on to the one it
        // leads to, with 0.05 of slack at each end.
        EXPECT_LE(low, HouseMap::storeyY(l.storey) + 0.05f) << GetParam() << ": ladder " << l.id;
        EXPECT_GE(high, HouseMap::storeyY(l.topStorey) - 0.05f)
            << GetParam() << ": ladder " << l.id;
    }

    for (const auto& d : map.doors) {
        const GameObject* o =
            level.find("Doors/" + (d.name.empty() ? "Door" + std::to_string(d.id) : d.name));
        ASSERT_NE(o, nullptr);
        const auto ps = pictures(*o);
        EXPECT_TRUE(std::any_of(ps.begin(), ps.end(),
                                [&](const GameObject* p) {
                                    Box b = bounds(*p);
                                    // The picture must overlap a band 1.2 wide around the door and
                                    // one storey high from its position. For a door at x 6 it has
                                    // to reach into 5.4 to 6.6; merely touching the edge does not
                                    // count.
                                    return b.left < d.position.x + 0.6f &&
                                           d.position.x - 0.6f < b.right && b.top > d.position.y &&
                                           b.bottom < d.position.y + kS;
                                }))
            << GetParam() << ": door " << d.name;
    }
}

// Walls show only where the house stands, under its roof: the map's edges out
// in the yard show nothing, and a wall over a doorway comes down onto the door
// with no sky between them.
TEST_P(DressedHouse, WallsStandUnderTheRoofAndMeetTheDoorsBelowThem) {
    if (!fs::exists(kAssets / "art" / "house.json"))
        GTEST_SKIP() << "no generated art in " << kAssets;
    std::vector<std::string> errors;
    vastyn::HouseTuning tuning =
        vastyn::HouseTuning::load(kContent / "tuning.json", "tuning.json", errors);
    HouseMap map =
        vastyn::HouseMapLoader::load(kContent / "houses" / GetParam(), GetParam(), errors);
    // This test does not run the validator, so the list holds tuning and loading errors alone.
    ASSERT_TRUE(errors.empty());
    vtest::Harness h;
    h->setService(std::make_shared<eng::Assets>(kAssets));
    const GameObject& level =
        *vastyn::HouseLayoutBuilder::build(h.engine(), map, tuning).prefLevelData;

    // Without a roof picture roofL stays at 1e9, and every wall then fails the comparison below.
    float roofL = 1e9f, roofR = -1e9f, roofBottom = 1e9f;
    for (const GameObject* o : pictures(level, "house_roof")) {
        Box b = bounds(*o);
        roofL = std::min(roofL, b.left);
        roofR = std::max(roofR, b.right);
        roofBottom = std::min(roofBottom, b.bottom);
    }
    const auto walls = pictures(level, "house_wall");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(walls.empty());
    for (const GameObject* o : walls) {
        Box b = bounds(*o);
        EXPECT_TRUE(b.left >= roofL - 0.05f && b.right <= roofR + 0.05f)
            << GetParam() << ": a wall picture at x " << b.left << " to " << b.right
            << " stands outside the house (" << roofL << " to " << roofR << ")";
    }
    for (const auto& d : map.doors) {
        // A fall door drops its zombie from above, so no wall has to meet it.
        if (d.fall) continue;
        const GameObject* door =
            level.find("Doors/" + (d.name.empty() ? "Door" + std::to_string(d.id) : d.name));
        ASSERT_NE(door, nullptr);
        const Box doorBox = bounds(*pictures(*door).front());
        // Walls are sought in the column through the middle of the door's first picture.
        const float x = (doorBox.left + doorBox.right) / 2;
        float low = 1e9f, high = -1e9f;
        for (const GameObject* o : walls) {
            Box b = bounds(*o);
            if (b.left <= x && x <= b.right)
                low = std::min(low, b.bottom), high = std::max(high, b.top);
        }
        if (high < low) continue;  // a door in the yard, under no wall
        // With the door's top at 2.5, a lowest wall edge of 2.5 passes and 2.6 fails. A wall
        // reaching lower than the door's top passes too, as overlap leaves no sky.
        EXPECT_LE(low, doorBox.top + 0.02f)
            << GetParam() << ": sky between door " << d.id << " and the wall over it";
        EXPECT_GE(high, roofBottom - 0.02f)
            << GetParam() << ": the wall over door " << d.id << " stops short of the roof";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DressedHouse, ::testing::ValuesIn(vtest::shippedHouses()),
                         vtest::HouseTestName());
