#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ActionsFixture.hpp"
#include "house/HouseMap.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/IPlatform.hpp"
#include "house/IStairs.hpp"
#include "house/StartPlayerPlatform.hpp"
#include "house/ZoneHero.hpp"
#include "support/ShippedHouses.hpp"

namespace atest {
namespace {

using vastyn::HouseMap;
constexpr float kRun = 40;  // pixels sideways on the movement joystick
constexpr float kUp = 25;   // and up (stairs up) or down (stairs down)
// Where he waits before stepping onto a flight: on the floor side of its entry,
// past its end zone (0.55 to 1.15 units out) and his feet (0.4), on the apron.
constexpr float kApproach = 1.7f;
constexpr float kUnitsPerFrame = 5.0f * 0.02f;  // his running speed, one fixed frame

// Each shipped house from its hero start: down to storey 0, up every storey to
// the top and back down, by the flights alone, played on the movement joystick
// (and the action button over the bookcases lying in his way).
class EveryHouseWalk : public ActionsFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        map = vastyn::HouseMapLoader::load(
            std::string(VASTYN_CONTENT_DIR) + "/houses/" + GetParam(), GetParam(), errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(map.heroStarts.size(), 1u);
        buildHero(map.heroStarts.front().position);
        buildHouse(GetParam());
        // The level scene does this from StartPlayerPlatform; the fixture runs no scene.
        auto* start = level->getComponent<vastyn::StartPlayerPlatform>();
        ASSERT_TRUE(start && start->goPlayerPlatform);
        auto* floor = start->goPlayerPlatform->getComponent<vastyn::IPlatform>();
        ASSERT_NE(floor, nullptr);
        info->currentPlatform = floor->getNumberPlatform();
        ASSERT_EQ(info->currentPlatform, map.heroStarts.front().storey);
    }

    std::string where() const {
        std::ostringstream s;
        s << GetParam() << ", storey " << storey_ << " towards " << target_ << ": hero at ("
          << at().x << ", " << at().y << "), platform " << info->currentPlatform
          << (info->onStairs ? ", on a flight" : "");
        return s.str();
    }
    // Frames until pred holds, within a budget; a stuck hero fails at once and says where.
    bool go(const std::function<bool()>& pred, int maxFrames, const char* what) {
        if (h.runUntil(pred, maxFrames)) return true;
        ADD_FAILURE() << what << " never happened (" << where() << ")";
        return false;
    }
    // As go, jumping every lying bookcase that stops him on the way, as a player does.
    bool walkOver(const std::function<bool()>& pred, float dir, float dy, int maxFrames,
                  const char* what) {
        for (int n = 0; n < maxFrames; ++n) {
            if (pred()) return true;
            if (lyingBookcaseAhead(dir) && controls.action->hasAction()) {
                release();
                h.frames(2);
                controls.action->Action();
                if (!go([&] { return !locked(); }, 100, "over the bookcase")) return false;
                hold(dir * kRun, dy);
            }
            h.frame();
        }
        if (pred()) return true;
        ADD_FAILURE() << what << " never happened (" << where() << ")";
        return false;
    }
    // A bookcase lying on his storey right in front of him.
    bool lyingBookcaseAhead(float dir) const {
        for (const auto& b : map.bookcases)
            if (b.lying && b.storey == info->currentPlatform && !info->onStairs) {
                const float ahead = dir * (b.position.x - at().x);
                if (ahead > 0 && ahead < 1.75f) return true;
            }
        return false;
    }
    static int budgetFor(float distance) {
        return static_cast<int>(std::fabs(distance) / kUnitsPerFrame * 2) + 60;
    }

    const vastyn::IStairs* stairsOf(const HouseMap::Flight& f) const {
        eng::GameObject* o = level->find("Stairs/Stairs" + std::to_string(f.id));
        return o ? o->getComponent<vastyn::IStairs>() : nullptr;
    }
    // The flight joining `low` and low + 1 he is on, or null.
    const HouseMap::Flight* flightHeIsOn(int low) const {
        for (const auto& f : map.flights)
            if (f.storey == low && stairsOf(f) == info->currentStairs.get()) return &f;
        return nullptr;
    }

    // From his storey to the next one up or down, as a player would: the nearest
    // flight joining them, to the floor side of its entry with the stairs switch
    // set, then onto it, to the landing, turn, and off at the far floor.
    bool takeFlight(bool up) {
        storey_ = info->currentPlatform;
        target_ = up ? storey_ + 1 : storey_ - 1;
        const int low = std::min(storey_, target_);
        const float dy = up ? kUp : -kUp;
        const HouseMap::Flight* flight = nullptr;
        auto outward = [](const HouseMap::Flight& f) { return f.entryRight ? 1.0f : -1.0f; };
        auto approachX = [&](const HouseMap::Flight& f) {
            return f.entryX() + outward(f) * kApproach;
        };
        for (const auto& f : map.flights)
            if (f.storey == low && (!flight || std::fabs(approachX(f) - at().x) <
                                                   std::fabs(approachX(*flight) - at().x)))
                flight = &f;
        if (!flight) {
            ADD_FAILURE() << "no flight in the map (" << where() << ")";
            return false;
        }

        // Along the floor; a flight on the way that the switch takes him onto
        // joins the same storeys, so it serves as well.
        const float goal = approachX(*flight);
        const float dir = goal > at().x ? 1.0f : -1.0f;
        hold(dir * kRun, dy);
        if (!walkOver([&] { return info->onStairs || dir * (at().x - goal) >= 0; }, dir, dy,
                      budgetFor(goal - at().x), "to the floor side of the flight"))
            return false;
        if (!info->onStairs) {
            hold(-outward(*flight) * kRun, dy);
            if (!go([&] { return info->onStairs; }, budgetFor(kApproach), "onto the flight"))
                return false;
        }
        flight = flightHeIsOn(low);
        if (!flight) {
            ADD_FAILURE() << "onto a flight that does not join these storeys (" << where() << ")";
            return false;
        }
        const float center = flight->centerX();
        const float in = -outward(*flight);
        hold(in * kRun, dy);
        if (!go([&] { return in * (at().x - center) >= 0; }, budgetFor(3 * flight->rect.width()),
                "to the landing"))
            return false;
        EXPECT_EQ(info->currentPlatform, storey_)
            << "counted on his floor until he leaves the landing (" << where() << ")";
        hold(-in * kRun, dy);
        if (!go([&] { return info->currentPlatform == target_; },
                budgetFor(2 * flight->landingWidth), "the change of floor at the landing"))
            return false;
        if (!go([&] { return !info->onStairs; }, budgetFor(3 * flight->rect.width()),
                "off the flight"))
            return false;
        h.frames(10);
        EXPECT_FALSE(info->onStairs) << where();
        EXPECT_EQ(feetLayer(), vastyn::ZoneHero::kFeetOnFloor) << where();
        EXPECT_NEAR(at().y, HouseMap::storeyY(target_), 0.05f)
            << "standing on the floor (" << where() << ")";
        EXPECT_EQ(info->currentPlatform, target_) << where();
        return !::testing::Test::HasFailure();
    }

    int storey_ = 0;
    int target_ = 0;
};

TEST_P(EveryHouseWalk, TheHeroWalksFromTheGroundToTheTopAndBackByTheFlights) {
    const int top = map.storeyCount() - 1;
    ASSERT_GE(top, 1);
    while (info->currentPlatform > 0) ASSERT_TRUE(takeFlight(false));
    for (int s = 0; s < top; ++s) ASSERT_TRUE(takeFlight(true));
    for (int s = top; s > 0; --s) ASSERT_TRUE(takeFlight(false));
}

INSTANTIATE_TEST_SUITE_P(ShippedHouses, EveryHouseWalk, ::testing::ValuesIn(vtest::shippedHouses()),
                         vtest::HouseTestName());

}  // namespace
}  // namespace atest
