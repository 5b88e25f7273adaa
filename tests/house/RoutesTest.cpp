/*
 * Checks the route tables that platforms use to choose a way from floor to floor, and the
 * registries that number platforms and stairs. A BareHouse is made from a floor count and a list
 * of flights and drops, and its tables must be built before routes are read, as queries answer
 * null until then. Routes are compared as text with one letter for each way, and random choices by
 * their share over many draws. The later tests cover how building spreads over frames, the
 * numbering, and a flight's positions in world space.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HouseFixture.hpp"

using vastyn::IStairs;
using vastyn::Platform;
using vtest::BareHouse;
using vtest::drop;
using vtest::flight;

namespace {

// Route lists written as text, "[[A,C],[B,C]]", with each way named by a letter.
std::string describe(const Platform::RouteList& list, const std::map<const IStairs*, char>& names) {
    // The order of routes and repeated routes are kept, as both are part of what the tests
    // compare. A way without a letter makes at() throw instead of being left out.
    std::string out = "[";
    for (size_t r = 0; r < list.size(); ++r) {
        out += r ? ",[" : "[";
        for (size_t i = 0; i < list[r]->size(); ++i) {
            if (i) out += ",";
            out += names.at((*list[r])[i]);
        }
        out += "]";
    }
    return out + "]";
}

// The first letter names the first flight or drop given to BareHouse, and so on. There must not be
// more letters than ways.
std::map<const IStairs*, char> letters(const BareHouse& house, const std::string& names) {
    std::map<const IStairs*, char> out;
    for (size_t i = 0; i < names.size(); ++i) out[house.stairs[i]] = names[i];
    return out;
}

// The reference points into a list held by the platform's table, so the house must outlive it.
// at() throws if the table has no entry for the target floor.
const Platform::RouteList& routes(const BareHouse& house, int from, int to) {
    const Platform::Travels* t = house.platforms[static_cast<size_t>(from)]->arrayTravels();
    EXPECT_NE(t, nullptr);
    return *t->at(to);
}

// How often each way comes back from many draws.
template <class Query>
std::map<char, double> shares(const std::map<const IStairs*, char>& names, Query query, int draws = 30000) {
    // With 30000 draws a share of one third has a standard deviation of about 0.0027, so the
    // tolerance of 0.015 used below is more than five of them wide.
    std::map<char, int> counts;
    for (int i = 0; i < draws; ++i) {
        IStairs* s = query();
        // A null answer is counted under '-', so it lowers the shares of the real ways instead of
        // going unnoticed.
        counts[s ? names.at(s) : '-']++;
    }
    std::map<char, double> out;
    for (auto& [k, v] : counts) out[k] = static_cast<double>(v) / draws;
    return out;
}

}  // namespace

// Flights A (0 up to 1), B (0 up to 1), C (1 up to 2).
TEST(Routes, TwoFlightsUpThenOneSharesOneListFromTheGroundFloor) {
    BareHouse house(3, {flight(0, 1), flight(0, 1), flight(1, 2)});
    house.buildTables();
    auto names = letters(house, "ABC");
    const Platform::Travels& t0 = *house.platforms[0]->arrayTravels();
    EXPECT_EQ(t0.size(), 2u);
    EXPECT_EQ(t0.at(1).get(), t0.at(2).get()) << "floors 1 and 2 hold the very same list";
    // Routes are not cut off at the target: the list for floor 1 also goes on through C to floor
    // 2, which is why one list can serve both.
    EXPECT_EQ(describe(*t0.at(2), names), "[[A,C],[B,C],[B,C]]");
    EXPECT_EQ((*t0.at(2))[1].get(), (*t0.at(2))[2].get()) << "the B route is one object held twice";

    // A draw picks an entry of the list, and the B route is there twice, so A gets 1 of 3 and B 2
    // of 3.
    auto p = shares(names, [&] { return house.platforms[0]->RandomStairsOnTheWay(2); });
    EXPECT_NEAR(p['A'], 1.0 / 3, 0.015);
    EXPECT_NEAR(p['B'], 2.0 / 3, 0.015);
    // C starts on floor 1 and is not needed to get there from floor 0. It counts as suitable
    // because the list shared with floor 2 contains it.
    EXPECT_TRUE(house.platforms[0]->IsTheLadderSuitable(1, house.stairs[2]));

    // From the middle floor the two directions have nothing in common, so each target has a list
    // of its own and A and B come up equally often.
    EXPECT_EQ(describe(routes(house, 1, 0), names), "[[A],[B]]");
    EXPECT_EQ(describe(routes(house, 1, 2), names), "[[C]]");
    auto p1 = shares(names, [&] { return house.managerPlatforms->RandomStairsOnTheWay(1, 0); });
    EXPECT_NEAR(p1['A'], 0.5, 0.015);
    EXPECT_NEAR(p1['B'], 0.5, 0.015);

    const Platform::Travels& t2 = *house.platforms[2]->arrayTravels();
    EXPECT_EQ(t2.at(0).get(), t2.at(1).get());
    // Only one way down is kept, through A. B also joins floors 1 and 0, yet it is not suitable
    // from floor 2 because no route in the list uses it.
    EXPECT_EQ(describe(*t2.at(0), names), "[[C,A]]");
    EXPECT_FALSE(house.platforms[2]->IsTheLadderSuitable(0, house.stairs[1]));
    EXPECT_TRUE(house.managerPlatforms->IsTheLadderSuitable(2, 0, house.stairs[0]));
}

// Flights A (0 up to 1), C (1 up to 2) and a drop F from floor 2 onto floor 0.
TEST(Routes, ADropIsTakenDownwardsButNeverUpwardsOrByTheStairsOnlyQuery) {
    BareHouse house(3, {flight(0, 1), flight(1, 2), drop(2, 0)});
    house.buildTables();
    auto names = letters(house, "ACF");
    const Platform::Travels& t2 = *house.platforms[2]->arrayTravels();
    EXPECT_EQ(t2.at(0).get(), t2.at(1).get());
    // F lands on floor 0 and the route goes on up A to floor 1, so this list too serves both
    // targets. The F route is held twice, which gives it two thirds of the draws.
    EXPECT_EQ(describe(*t2.at(0), names), "[[C,A],[F,A],[F,A]]");
    auto p = shares(names, [&] { return house.platforms[2]->RandomStairsOnTheWay(0); });
    EXPECT_NEAR(p['C'], 1.0 / 3, 0.015);
    EXPECT_NEAR(p['F'], 2.0 / 3, 0.015);
    auto notFall = shares(names, [&] { return house.platforms[2]->RandomStairsOnTheWayNotFall(0); });
    // Leaving out routes with a drop leaves only [C,A], so each draw gives C and the share is
    // exactly 1.
    EXPECT_EQ(notFall['C'], 1.0);

    const Platform::Travels& t0 = *house.platforms[0]->arrayTravels();
    EXPECT_EQ(t0.at(1).get(), t0.at(2).get());
    // Upwards F does not appear at all: a drop leads only from its upper floor to the one it lands
    // on.
    EXPECT_EQ(describe(*t0.at(2), names), "[[A,C]]");
}

// A flight that ends where it starts leads to no other floor. It is still registered, as
// house.stairs[0], but the table holds neither a route through it nor an entry for floor 0 itself.
TEST(Routes, AFlightWithBothEndsOnOneFloorIsLeftOutOfThatFloorsTable) {
    BareHouse house(2, {flight(0, 0), flight(0, 1)});
    house.buildTables();
    auto names = letters(house, "LA");
    const Platform::Travels& t0 = *house.platforms[0]->arrayTravels();
    EXPECT_EQ(t0.size(), 1u);
    EXPECT_EQ(describe(*t0.at(1), names), "[[A]]");
    EXPECT_FALSE(house.platforms[0]->IsTheLadderSuitable(1, house.stairs[0]));
}

// Floor 2 reaches the others only through the drop F, then A.
TEST(Routes, StairsOnlyQueryAnswersNoneWhenEveryRouteHoldsADrop) {
    BareHouse house(3, {flight(0, 1), drop(2, 0)}, 7);
    house.buildTables();
    auto names = letters(house, "AF");
    EXPECT_EQ(describe(routes(house, 2, 0), names), "[[F,A]]");
    // The plain query still answers with the drop, so the nulls below come from the stairs-only
    // rule and not from a missing table.
    EXPECT_EQ(house.platforms[2]->RandomStairsOnTheWay(0), house.stairs[1]);
    for (int target : {0, 1}) {
        for (int i = 0; i < 20; ++i)  // every start of the scan
            EXPECT_EQ(house.platforms[2]->RandomStairsOnTheWayNotFall(target), nullptr);
        EXPECT_EQ(house.managerPlatforms->RandomStairsOnTheWayNotFall(2, target), nullptr);
    }
}

TEST(Routes, QueriesForATargetWithoutRoutesAnswerNone) {
    // Floor 2 is joined to nothing, which gives a floor that exists but cannot be reached.
    BareHouse house(3, {flight(0, 1)});
    vastyn::Platform& ground = *house.platforms[0];
    IStairs* a = house.stairs[0];
    EXPECT_EQ(ground.RandomStairsOnTheWay(1), nullptr) << "table not built yet";
    house.buildTables();
    // Shows that the same query answers once the tables exist, so the null before it was due to
    // timing and the nulls below are due to their start and target.
    ASSERT_EQ(ground.RandomStairsOnTheWay(1), a);

    struct Case {
        int start, target;
    };
    // The floor itself, a floor no flight reaches, a number naming no floor.
    for (Case c : {Case{0, 0}, Case{0, 2}, Case{2, 0}, Case{0, 9}, Case{-1, 0}, Case{5, 1}}) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.target));
        EXPECT_EQ(house.managerPlatforms->RandomStairsOnTheWay(c.start, c.target), nullptr);
        EXPECT_EQ(house.managerPlatforms->RandomStairsOnTheWayNotFall(c.start, c.target), nullptr);
        EXPECT_FALSE(house.managerPlatforms->IsTheLadderSuitable(c.start, c.target, a));
    }
}

TEST(Routes, TablesAreBuiltOneFirstFlightPerFrame) {
    // All three flights leave floor 0, so its table needs three frames of work.
    BareHouse house(2, {flight(0, 1), flight(0, 1), flight(0, 1)});
    house.h.frame();  // first frame: the sequence runs its first flight and waits
    EXPECT_EQ(house.platforms[0]->arrayTravels(), nullptr);
    house.h.frame();
    EXPECT_EQ(house.platforms[0]->arrayTravels(), nullptr);
    house.h.frame();
    EXPECT_EQ(house.platforms[0]->arrayTravels(), nullptr);
    // The table appears only on the fourth frame, complete with one route for each flight. Until
    // then arrayTravels() stays null, so a reader cannot meet a half-filled table.
    house.h.frame();
    ASSERT_NE(house.platforms[0]->arrayTravels(), nullptr);
    EXPECT_EQ(house.platforms[0]->arrayTravels()->at(1)->size(), 3u);
}

TEST(Registries, NumbersFollowRegistrationAndStairsOnPlatformListsInRegistryOrder) {
    // The ways are given out of floor order on purpose of the checks below: numbers must follow
    // this list and not the floors, so the flight from floor 0 is number 2.
    BareHouse house(3, {flight(1, 2), drop(2, 0), flight(0, 1), flight(1, 1)});
    for (int f = 0; f < 3; ++f) EXPECT_EQ(house.platforms[static_cast<size_t>(f)]->getNumberPlatform(), f);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(house.stairs[static_cast<size_t>(s)]->numberStairs(), s);
    EXPECT_EQ(house.stairs[0]->getPlatforms(), (vastyn::Vector2Int{1, 2}));
    // For a drop the first number is -1 and its landing floor is read through getIFallStairs(),
    // which is null for ordinary flights.
    EXPECT_EQ(house.stairs[1]->getPlatforms(), (vastyn::Vector2Int{-1, 2}));
    EXPECT_EQ(house.stairs[1]->getIFallStairs()->fallPlatform(), 0);
    EXPECT_EQ(house.stairs[2]->getIFallStairs(), nullptr);

    auto& s = house.stairs;
    using List = std::vector<IStairs*>;
    EXPECT_EQ(house.managerStairs->StairsOnPlatform(0), (List{s[2]})) << "a drop is not listed where it lands";
    // The last flight has both ends on floor 1 and is listed once, not twice.
    EXPECT_EQ(house.managerStairs->StairsOnPlatform(1), (List{s[0], s[2], s[3]}));
    EXPECT_EQ(house.managerStairs->StairsOnPlatform(2), (List{s[0], s[1]}));
    EXPECT_TRUE(house.managerStairs->StairsOnPlatform(3).empty());
}

// The centre lies on the side the flight runs to and the entry on the opposite side, each at its
// own distance from the object's world x.
TEST(FlightGeometry, CentreAndEntryFollowTheSideFromTheWorldOrigin) {
    struct Case {
        bool left;
        float center, enter;
    };
    // The object stands at world x 12. Running left, the centre is 12 - 3 = 9 and the entry 12 +
    // 1.5 = 13.5; running right they are 15 and 10.5.
    for (Case c : {Case{true, 12.0f - 3.0f, 12.0f + 1.5f}, Case{false, 12.0f + 3.0f, 12.0f - 1.5f}}) {
        vtest::Harness h;
        vastyn::Stairs* stairs = nullptr;
        h.buildScene([&](eng::Engine& e) {
            eng::GameObject& game = e.createObject("_Game");
            game.addComponent<vastyn::ManagerPlatforms>();
            game.addComponent<vastyn::ManagerStairs>();
            eng::GameObject& level = e.createObject("LevelData");
            // The parent is moved by 2 so that local x 10 and world x 12 differ; a position
            // computed from the local value would miss by 2.
            level.transform().setLocalPosition({2, 0, 0});
            eng::GameObject& f0 = level.createChild("F0");
            eng::GameObject& f1 = level.createChild("F1");
            f0.addComponent<vastyn::Platform>();
            f1.addComponent<vastyn::Platform>();
            eng::GameObject& so = level.createChild("Stairs");
            so.transform().setLocalPosition({10, 0, 0});
            stairs = &so.addComponent<vastyn::Stairs>();
            // The references and distances are filled in while the scene is built, before the
            // first frame runs.
            stairs->goPlatformDown = &f0;
            stairs->goPlatformUp = &f1;
            stairs->distanceForCenter = 3;
            stairs->distanceForEnter = 1.5f;
            stairs->_leftStairs = c.left;
        });
        h.frame();
        EXPECT_FLOAT_EQ(stairs->posXCenter(), c.center);
        EXPECT_FLOAT_EQ(stairs->posXEnter(), c.enter);
        EXPECT_EQ(stairs->leftStairs(), c.left);
    }
}
