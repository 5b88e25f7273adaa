/*
 * Builds Tiled maps in code and checks how they are read and which errors they give. Sound maps
 * are compared field by field in world units, while broken ones must yield given messages. Most
 * error tests go through check(), which runs the loader, the validator and the route check in that
 * order and stops at the first stage that reports anything. Objects are numbered in the order they
 * are added, and the small house has twelve, so the first object a case adds to it is object 13 in
 * the messages.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TiledFixture.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseRoutes.hpp"
#include "house/HouseValidator.hpp"
#include "support/Errors.hpp"

using vastyn::HouseMap;
using vastyn::HouseMapLoader;
using vastyn::HouseValidator;
using vtest::TiledMap;

namespace {

constexpr double kS = TiledMap::kStorey;

// Returns an empty list for a sound house. Each stage runs only if the ones before it found
// nothing, so the validator never sees a half-read map and the route check never sees an invalid
// house. A test for a late-stage error therefore needs a map that passes the earlier stages.
std::vector<std::string> check(const std::string& text) {
    std::vector<std::string> errors;
    HouseMap map = HouseMapLoader::parse(text, "houses/test.tmj", errors);
    if (errors.empty()) HouseValidator::validate(map, errors);
    if (errors.empty()) vastyn::HouseRoutes::check(map, {}, errors);
    return errors;
}

using vtest::joined;

}  // namespace

TEST(HouseMap, ReadsObjectsInWorldUnitsWithBottomsSnappedToStoreyLines) {
    TiledMap m = vtest::smallHouse();
    // A ladder drawn a little off the lines, and a pit with its properties.
    m.rect("Ladder", 20.5, 21.5, 0.2, kS - 0.3);
    // Pixel properties are divided by 32: landX 512 px must come back as 16.
    m.rect("Pit", 19, 21, kS, kS + 0.5,
           {TiledMap::str("edge", "right"), TiledMap::num("landX", 16 * 32)});
    std::vector<std::string> errors;
    HouseMap map = HouseMapLoader::parse(m.text(), "houses/test.tmj", errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    EXPECT_FLOAT_EQ(map.width, 30);
    ASSERT_EQ(map.floors.size(), 2u);
    EXPECT_FLOAT_EQ(map.floors[1].rect.left, 6);
    EXPECT_FLOAT_EQ(map.floors[1].rect.bottom, HouseMap::storeyY(1));
    ASSERT_EQ(map.flights.size(), 1u);
    const auto& f = map.flights[0];
    EXPECT_EQ(f.storey, 0);
    EXPECT_EQ(f.topStorey, 1);
    EXPECT_FALSE(f.entryRight);
    EXPECT_FLOAT_EQ(f.entryX(), 10);
    EXPECT_FLOAT_EQ(f.centerX(), 17);  // middle of the 2-unit landing at the far end
    ASSERT_EQ(map.ladders.size(), 1u);
    EXPECT_EQ(map.ladders[0].storey, 0);
    EXPECT_EQ(map.ladders[0].topStorey, 1);
    // snapError keeps how far the bottom edge was moved, 0.2, and not the 0.3 by which the top was
    // off. Both edges still end up exactly on their storey lines.
    EXPECT_NEAR(map.ladders[0].snapError, 0.2f, 0.02f);
    EXPECT_FLOAT_EQ(map.ladders[0].rect.top, HouseMap::storeyY(1));
    ASSERT_EQ(map.pits.size(), 1u);
    EXPECT_EQ(map.pits[0].toStorey, 0) << "a pit drops one storey unless told otherwise";
    // The pit spans 19 to 21 and its edge is "right", so the jump starts at 21.
    EXPECT_FLOAT_EQ(map.pits[0].edgeX(), 21);
    EXPECT_FLOAT_EQ(map.pits[0].landX, 16);
    ASSERT_EQ(map.doors.size(), 2u);
    // The offset is signed and counts from the door: the small house's first door stands at 6, so
    // -3 puts its spawn point at 3.
    EXPECT_FLOAT_EQ(map.doors[0].spawnOffset, -3);
    EXPECT_EQ(map.heroStarts.at(0).storey, 1);
    EXPECT_FLOAT_EQ(map.heroStarts.at(0).position.y, HouseMap::storeyY(1));
}

// The last argument of rect() is the JSON key that holds the object's type, here "class" instead
// of "type". Both keys must lead to the same reading.
TEST(HouseMap, ReadsTheTypeFromClassAsOneTiledVersionWroteIt) {
    TiledMap m = vtest::smallHouse();
    m.rect("Scenery", 12, 13, 0, 1,
           {TiledMap::whole("bulletDamage", 30), TiledMap::str("hitSound", "metal")}, "class");
    std::vector<std::string> errors;
    HouseMap map = HouseMapLoader::parse(m.text(), "houses/test.tmj", errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    // Walls and scenery share one list: the small house brings five walls and the new object is
    // the sixth. It was added last, so back() is the scenery.
    ASSERT_EQ(map.solids.size(), 6u);
    EXPECT_FALSE(map.solids.back().wall);
    EXPECT_EQ(map.solids.back().bulletDamage, 30);
    EXPECT_EQ(map.solids.back().hitSound, "metal");
}

// The baseline for the broken maps below: since the unchanged house gives no error, an error there
// comes from the one change made.
TEST(HouseMap, TheSmallHouseIsSound) {
    EXPECT_EQ(joined(check(vtest::smallHouse().text())), "");
}

// Each case breaks the small house once and names an error it must give.
TEST(HouseMap, BrokenMapsGiveErrorsNamingFileObjectAndRule) {
    // map is a function, so a case's text is built only when its turn comes. error is a part of a
    // message and not the whole of it.
    struct Case {
        const char* what;
        std::function<std::string()> map;
        const char* error;
    };
    // Wraps a change as a map builder. The change is captured by value because the returned
    // function outlives this call, and each call starts from a fresh small house, so no case sees
    // another's damage.
    auto with = [](std::function<void(TiledMap&)> change) {
        return [change] {
            TiledMap m = vtest::smallHouse();
            change(m);
            return m.text();
        };
    };
    // Numbers in the messages are pixels, 32 to a unit. For the door at 7 on storey 1 with offset
    // -3, the spawn point is at 4, or 128 px, left of a floor that begins at 6. The door at 11 is
    // one unit, 32 px, from the flight's foot at 10. The bottom line of the 14-unit map is y 448
    // px, since Tiled counts y downwards.
    const Case cases[] = {
        {"not JSON", [] { return std::string("{\"layers\": ["); },
         "houses/test.tmj: not valid JSON"},
        {"no Geometry layer", [] { return vtest::smallHouse().text("Objects"); },
         "houses/test.tmj: unknown object layer \"Objects\""},
        {"unknown type", with([](TiledMap& m) { m.rect("Stair", 2, 3, 0, 1); }),
         "houses/test.tmj: object 13: unknown type \"Stair\""},
        {"unknown property",
         with([](TiledMap& m) { m.point("Door", 3, 0, {TiledMap::num("spawnOfset", 32)}); }),
         "houses/test.tmj: object 13 (Door): unknown property \"spawnOfset\""},
        {"property of the wrong type",
         with([](TiledMap& m) { m.point("Bookcase", 3, 0, {TiledMap::str("lying", "yes")}); }),
         "object 13 (Bookcase): property \"lying\" must be a bool"},
        {"an ellipse", with([](TiledMap& m) {
             // Written as raw JSON, because the marker that makes the shape an ellipse is a key of
             // its own beside the rectangle's.
             m.raw("\"type\":\"Wall\",\"x\":0,\"y\":0,\"width\":32,\"height\":32,\"ellipse\":true");
         }),
         "object 13 (Wall): the shape \"ellipse\" cannot be read"},
        {"a rotated wall", with([](TiledMap& m) {
             m.raw("\"type\":\"Wall\",\"x\":0,\"y\":0,\"width\":32,\"height\":32,\"rotation\":15");
         }),
         "object 13 (Wall): is rotated"},
        {"a door drawn as a rectangle", with([](TiledMap& m) { m.rect("Door", 3, 4, 0, 1); }),
         "object 13 (Door): must be a point"},
        {"spawn offset 0", with([](TiledMap& m) { m.door(0, 3, 0); }),
         "object 13 (Door): spawnOffset must not be 0"},
        {"spawn point off the floor", with([](TiledMap& m) { m.door(1, 7, -3); }),
         "object 13 (Door): the spawn point at x 128 px is off the floor of storey 1"},
        {"floor on the wrong line", with([](TiledMap& m) {
             // Drawn from 2 * kS to 3 * kS, so it stands on the line of storey 2 while its
             // property claims storey 1. The drawing and the property must agree.
             m.rect("Floor", 6, 24, 2 * kS, 3 * kS, {TiledMap::whole("storey", 1)});
         }),
         "object 13 (Floor): says storey 1 but stands on the line of storey 2"},
        {"two floors on one storey", with([](TiledMap& m) { m.floor(1, 6, 24); }),
         "object 13 (Floor): storey 1 has a Floor already (object 2)"},
        {"a storey without a floor", with([](TiledMap& m) { m.floor(3, 6, 24); }),
         "houses/test.tmj: storey 2 has no Floor"},
        {"a bottom edge far off its line",
         with([](TiledMap& m) { m.rect("Ladder", 20.5, 21.5, 1, kS); }),
         "object 13 (Ladder): its bottom edge lies 32 px from the line of storey 0 (y 448 px)"},
        {"stairs too steep", with([](TiledMap& m) { m.stairs(0, 20, 24, "right"); }),
         "object 13 (Stairs): its ramps are steeper than 40 degrees"},
        {"stairs rising two storeys", with([](TiledMap& m) {
             // From 0 to 2 * kS is two storeys in one object; such a climb has to be drawn as two
             // flights.
             m.rect("Stairs", 20, 28, 0, 2 * kS, {TiledMap::str("entry", "left")});
         }),
         "object 13 (Stairs): must rise exactly one storey"},
        {"stairs without an entry side", with([](TiledMap& m) { m.rect("Stairs", 19, 27, 0, kS); }),
         "object 13 (Stairs): needs the property \"entry\""},
        {"stairs whose apron leaves the floor",
         with([](TiledMap& m) { m.stairs(0, 16, 24, "right"); }),
         "object 13 (Stairs): reaches beyond the floor of storey 1"},
        {"overlapping stairs", with([](TiledMap& m) { m.stairs(0, 14, 22, "right"); }),
         "object 13 (Stairs): overlaps object 8 (Stairs) on storey 0"},
        {"a door next to a flight's foot", with([](TiledMap& m) { m.door(0, 11, -2); }),
         "object 13 (Door): its door is 32 px from the foot of object 8 (Stairs) on storey 0"},
        {"a ladder at a flight's top",
         with([](TiledMap& m) { m.rect("Ladder", 10.5, 11.5, 0, kS); }),
         "object 13 (Ladder): its top is 32 px from the top of object 8 (Stairs) on storey 1"},
        {"pit dropping upwards", with([](TiledMap& m) {
             // The bottom edge at kS puts the pit on storey 1, and toStorey names that same
             // storey. The target must be strictly lower.
             m.rect("Pit", 19, 21, kS, kS + 0.5,
                    {TiledMap::str("edge", "left"), TiledMap::num("landX", 640),
                     TiledMap::whole("toStorey", 1)});
         }),
         "object 13 (Pit): toStorey 1 must be a storey below 1"},
        {"no flight between storeys", with([](TiledMap& m) { m.floor(2, 6, 24); }),
         "houses/test.tmj: no Stairs join storeys 1 and 2"},
        {"a floor end without a wall", with([](TiledMap& m) { m.floor(2, 8, 24); }),
         "object 13 (Floor): no Wall closes its left end"},
        {"no roof",
         [] {
             // A ground floor with both end walls, a door and a start, so that what it lacks is
             // something closing it at the top.
             TiledMap m(30, 14);
             m.floor(0, 1, 29);
             m.wall(0, 1, 0, 13);
             m.wall(29, 30, 0, 13);
             m.door(0, 6, -3);
             m.point("HeroStart", 14, 0);
             return m.text();
         },
         "houses/test.tmj: no roof"},
        {"no start and no door",
         [] {
             // The same shell with a slab across the top as its roof, but with neither a door nor
             // a HeroStart. Only the HeroStart message is looked for.
             TiledMap m(30, 14);
             m.floor(0, 1, 29);
             m.wall(0, 1, 0, 13);
             m.wall(29, 30, 0, 13);
             m.wall(0, 30, kS, kS + 1);
             return m.text();
         },
         "houses/test.tmj: has no HeroStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors = check(c.map());
        // One matching message is enough, so a case may give further errors. That nothing extra is
        // reported is checked by the next test, which compares the whole output.
        bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.error) != std::string::npos;
        });
        EXPECT_TRUE(found) << "wanted: " << c.error << "\ngot:\n" << joined(errors);
    }
}

// One fault, one line: what follows from it (a storey counted wrong empties
// another; a bad value is not also a missing one) is not reported again.
TEST(HouseMap, AFaultIsReportedOnceWithoutItsEchoes) {
    // Object 1 is the ground floor, drawn on the line of storey 0 but numbered 2. Taken at its
    // word, it would leave storey 0 without a floor under the flight, the doors and the bookcase,
    // and each of those could complain too.
    auto misnumbered = [] {
        // The small house, its ground floor numbered 2.
        const double s = kS;
        TiledMap m(30, 14);
        m.rect("Floor", 1, 29, 0, s, {TiledMap::whole("storey", 2)});
        m.floor(1, 6, 24);
        m.wall(0, 1, 0, 2 * s + 1);
        m.wall(29, 30, 0, 2 * s + 1);
        m.wall(0, 30, 2 * s, 2 * s + 1);
        m.stairs(0, 10, 18, "left");
        m.door(0, 6, -3);
        m.door(0, 24, 3);
        m.point("Bookcase", 21, 0);
        m.point("HeroStart", 14, s);
        return m.text();
    };
    // In the second map "up" is no entry side. The flight must be reported for the bad value and
    // not also for lacking an entry.
    const std::pair<std::string, const char*> cases[] = {
        {misnumbered(),
         "houses/test.tmj: object 1 (Floor): says storey 2 but stands on the line of storey 0 (y "
         "448 px)"},
        {vtest::smallHouse("up").text(),
         "houses/test.tmj: object 8 (Stairs): property \"entry\" must be \"left\" or \"right\""},
    };
    // joined() ends each error with a line break, so comparing with one message plus "\n" fails on
    // any second line as well as on a changed word.
    for (const auto& [map, error] : cases) EXPECT_EQ(joined(check(map)), std::string(error) + "\n");
}

// A flight folds back on itself, so its foot and its top lie at the same x, one storey apart. The
// lower flight here has both at 14, which is where either upper flight begins.
TEST(HouseMap, StackedFlightsMayMeetAtOneSpotOnlyRunningTheSameWay) {
    const double s = kS;
    auto house = [&](const std::string& upperEntry) {
        TiledMap m(30, 20);
        m.floor(0, 1, 29);
        m.floor(1, 6, 24);
        m.floor(2, 6, 24);
        m.wall(0, 1, 0, 3 * s + 1);
        m.wall(29, 30, 0, 3 * s + 1);
        m.wall(0, 30, 3 * s, 3 * s + 1);
        // These two walls close the ends of floors 1 and 2 at x 6 and 24. They start at 3.5 and so
        // leave the ground floor open beneath them.
        m.wall(5, 6, 3.5, 3 * s);
        m.wall(24, 25, 3.5, 3 * s);
        m.stairs(0, 14, 22, "left");
        // Running the same way, the upper flight fills 14 to 22 right above the lower one and is
        // accepted. Entered from the right, it fills 6 to 14 and leaves the shared spot in the
        // opposite direction.
        if (upperEntry == "left")
            m.stairs(1, 14, 22, "left");
        else
            m.stairs(1, 6, 14, "right");  // its entry is at 14 too, but it runs the other way
        m.door(0, 6, -3);
        m.door(0, 24, 3);
        m.point("HeroStart", 10, 0);
        return m.text();
    };
    EXPECT_EQ(joined(check(house("left"))), "");
    std::string errors = joined(check(house("right")));
    // Three floors and five walls come first, so the lower flight is object 9 and the upper one
    // object 10. The distance is 0 px because both points are at x 14.
    EXPECT_NE(
        errors.find(
            "object 10 (Stairs): its foot is 0 px from the top of object 9 (Stairs) on storey 1"),
        std::string::npos)
        << errors;
}

// In a house with a boss door every route from storey 1 to storey 2 must be by
// stairs alone; a drop from 2 onto the ground pollutes them.
TEST(HouseMap, ABossHouseNeedsStairsOnlyRoutesEverywhere) {
    const double s = kS;
    // Two switches on one house: whether it has a boss door, and where the pit on storey 2 lands.
    // Only a boss door together with a drop to storey 0 may fail, so the three calls below tell
    // the two causes apart.
    auto house = [&](bool boss, int toStorey) {
        TiledMap m(40, 20);
        m.floor(0, 1, 39);
        m.floor(1, 6, 34);
        m.floor(2, 6, 34);
        m.wall(0, 1, 0, 3 * s + 1);
        m.wall(39, 40, 0, 3 * s + 1);
        m.wall(0, 40, 3 * s, 3 * s + 1);
        m.wall(5, 6, 3.5, 3 * s);
        m.wall(34, 35, 3.5, 3 * s);
        m.stairs(0, 10, 18, "left");
        m.stairs(1, 20, 28, "right");
        // The pit lands at x 16, which lies on the floors of both storey 0 and storey 1, so
        // changing toStorey breaks no other rule.
        m.rect("Pit", 12, 14, 2 * s, 2 * s + 0.5,
               {TiledMap::str("edge", "right"), TiledMap::num("landX", 16 * 32),
                TiledMap::whole("toStorey", toStorey)});
        m.door(0, 6, -3);
        m.door(0, 34, 3);
        // The offset of -48 px is 1.5 units, putting the boss's spawn point at 1.5, just inside a
        // ground floor that begins at 1.
        if (boss)
            m.point("Door", 3, 0,
                    {TiledMap::num("spawnOffset", -48), TiledMap::flag("boss", true)});
        m.point("HeroStart", 24, 0);
        return m.text();
    };
    EXPECT_EQ(joined(check(house(false, 0))), "") << "nobody else asks for stairs-only routes";
    EXPECT_EQ(joined(check(house(true, 1))), "");
    // Stairs join storeys 1 and 2 directly and the house still fails, because the rule looks at
    // the routes as the tables hold them and not at whether a flight exists.
    std::string errors = joined(check(house(true, 0)));
    EXPECT_NE(errors.find("houses/test.tmj: every route from storey 1 to storey 2 holds a drop"),
              std::string::npos)
        << errors;
}

TEST(HouseMap, AMissingFileIsAnErrorNamingIt) {
    std::vector<std::string> errors;
    // The first path is the one opened and the second is the name used in messages, so the real
    // location does not show up in the error.
    HouseMapLoader::load("/nonexistent/house.tmj", "houses/house.tmj", errors);
    ASSERT_EQ(errors.size(), 1u);
    // The words in brackets are the system's own text for a missing file.
    EXPECT_EQ(errors[0], "houses/house.tmj: cannot be read (No such file or directory)");
}
