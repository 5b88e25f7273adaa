#include <gtest/gtest.h>

#include "TiledFixture.hpp"
#include "hero/actions/ActionsFixture.hpp"
#include "house/JumpIntoThePit.hpp"
#include "house/ManualLadderUp.hpp"
#include "house/StairsDoubleEnterColl.hpp"
#include "house/StairsEnterColl.hpp"
#include "house/StairsEnterCollForward.hpp"
#include "house/StaitsCenterColl.hpp"

namespace {

using atest::Phase;
using eng::Vec2;
using vastyn::HouseMap;
constexpr float kS = HouseMap::kStoreyHeight;
constexpr float kRun = 40;  // pixels sideways on the movement joystick
constexpr float kUp = 25;   // and up (stairs up) or down (stairs down)

class Zones : public atest::ActionsFixture {
protected:
    // The small test house: a flight from x 10 (its entry) to 18 between storeys 0 and 1.
    void smallHouse(bool plainFootZone = false) {
        buildHero({5, 0});
        vtest::TiledMap m = vtest::smallHouse("left");
        m.point("Bookcase", 25, 0);  // keeps the ids of the fixture; unused here
        std::vector<std::string> errors;
        map = vastyn::HouseMapLoader::parse(m.text(), "houses/test.tmj", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        vastyn::HouseLayout layout = vastyn::HouseLayoutBuilder::build(h.engine(), map, house);
        if (plainFootZone) {
            // The same zone without the switch: the plain end zone.
            eng::GameObject* foot = layout.prefLevelData->find("Stairs/Stairs8/EnterDown");
            auto* forward = foot->getComponent<vastyn::StairsEnterCollForward>();
            auto& plain = foot->addComponent<vastyn::StairsEnterColl>();
            plain.layerMasks = forward->layerMasks;
            plain.upStairs = forward->upStairs;
            forward->setEnabled(false);
        }
        placeHouse(layout);
    }
    const HouseMap::Flight& flight() const { return map.flights.at(0); }
};

// Stepping onto the flight and back out on the floor side: on the floor again,
// for the forward end zone the maps use and the plain one.
class EndZones : public Zones, public ::testing::WithParamInterface<bool> {};

TEST_P(EndZones, LeavingAnEndZoneOnTheFloorSideLeavesHimOnTheFloor) {
    smallHouse(GetParam());
    hold(kRun, kUp);
    ASSERT_TRUE(until([&] { return info->onStairs; }, 300, "onto the flight"));
    EXPECT_EQ(feetLayer(), house.physicsLayers.feetOnLowerRamp);
    EXPECT_FALSE(info->onUpStairs);
    EXPECT_EQ(info->currentStairs.get(),
              level->find("Stairs/Stairs8")->getComponent<vastyn::IStairs>());
    h.frames(15);
    EXPECT_GT(at().y, 0.3f) << "climbing";
    hold(-kRun, kUp);
    ASSERT_TRUE(until([&] { return !info->onStairs; }, 300, "off the flight"));
    EXPECT_EQ(feetLayer(), vastyn::ZoneHero::kFeetOnFloor);
    ASSERT_TRUE(until([&] { return at().x < 7; }, 300, "along the floor"));
    EXPECT_NEAR(at().y, 0, 0.02f) << "standing on the floor";
    EXPECT_EQ(info->currentPlatform, 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, EndZones, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Plain" : "Forward"; });

// A forward zone at the foot takes him onto the flight only with the switch up;
// with it down he walks past along the floor, under the flight.
TEST_F(Zones, TheFootsForwardZoneNeedsTheSwitchPointingUpTheFlight) {
    smallHouse();
    hold(kRun, -kUp);
    ASSERT_TRUE(until([&] { return at().x > flight().entryX() + 3; }, 300, "past the foot"));
    EXPECT_FALSE(info->onStairs);
    EXPECT_EQ(feetLayer(), vastyn::ZoneHero::kFeetOnFloor);
    EXPECT_NEAR(at().y, 0, 0.02f);
}

// Up the lower ramp onto the landing, and out of the centre zone either way:
// the switch alone decides the floor.
TEST_F(Zones, TheCentreZoneSetsTheFloorByTheSwitchWhicheverWayHeLeavesIt) {
    smallHouse();
    const int replans = zombies->replans;
    hold(kRun, kUp);
    ASSERT_TRUE(until([&] { return at().x >= flight().centerX(); }, 400, "onto the landing"));
    EXPECT_EQ(info->currentPlatform, 0) << "still counted below until he leaves the centre zone";
    hold(-kRun, kUp);  // back out towards the ramps, asking up
    ASSERT_TRUE(until([&] { return info->currentPlatform == 1; }, 100, "upper floor"));
    EXPECT_TRUE(info->onUpStairs);
    EXPECT_EQ(feetLayer(), house.physicsLayers.feetOnUpperRamp);

    hold(kRun, -kUp);  // onto the landing again, now asking down
    ASSERT_TRUE(until([&] { return at().x >= flight().centerX(); }, 200, "back on the landing"));
    hold(-kRun, -kUp);
    ASSERT_TRUE(until([&] { return info->currentPlatform == 0; }, 100, "lower floor"));
    EXPECT_FALSE(info->onUpStairs);
    EXPECT_EQ(feetLayer(), house.physicsLayers.feetOnLowerRamp);
    EXPECT_GE(zombies->replans, replans + 3) << "on the flight, and each change of floor";
}

// Out of a ladder's or a pit's zone the action button is empty, whatever else
// put an action there meanwhile.
TEST_F(Zones, LeavingALadderOrPitZoneClearsTheActionButton) {
    buildHero({0, kS});
    buildHouse("03_townhouse.tmj");
    for (auto [x, dir] : {std::pair{11.0f, 1.0f}, std::pair{30.0f, -1.0f}}) {
        SCOPED_TRACE(x);
        const bool ladder = x < 20;
        hero->transform().setPosition({x - dir * 3, ladder ? kS : 2 * kS, 0});
        h.frames(3);
        auto* highlight =
            level->find("Ladders/Ladder14/SpriteRenderer")->getComponent<eng::SpriteRenderer>();
        level->find("Ladders/Ladder14/ZoneDown")
            ->getComponent<vastyn::ManualLadder>()
            ->spriteSelectLadder = htest::namedSprite("lit");
        hold(dir * kRun, 0);
        ASSERT_TRUE(until([&] { return controls.action->hasAction(); }, 200, "into the zone"));
        if (ladder) {
            ASSERT_NE(highlight->sprite(), nullptr);
            EXPECT_EQ(highlight->sprite()->name(), "lit");
        }
        controls.action->ActivateButton([] {});  // another zone's action
        ASSERT_TRUE(until([&] { return std::fabs(at().x - x) > 1.5f; }, 200, "out of the zone"));
        EXPECT_FALSE(controls.action->hasAction());
        EXPECT_EQ(highlight->sprite(), nullptr);
        release();
    }
}

// The whole of house 3 on foot: storey 0, up both flights (through the stacked
// zone), into the pit, down the lower flight, along storey 0 under it, and up
// the ladder. His floor record follows, and every change makes zombies re-plan.
TEST_F(Zones, TheHeroWalksTheWholeTownhouse) {
    buildHero({30, 0});
    buildHouse("03_townhouse.tmj");
    info->currentPlatform = 0;
    const auto* lower = level->find("Stairs/Stairs11")->getComponent<vastyn::IStairs>();
    const auto* upper = level->find("Stairs/Stairs12")->getComponent<vastyn::IStairs>();
    int replans = zombies->replans;
    auto replanned = [&] {
        const bool more = zombies->replans > replans;
        replans = zombies->replans;
        return more;
    };
    auto upFlight = [&](const vastyn::IStairs* s, int to) {
        hold(-kRun, kUp);
        ASSERT_TRUE(until([&] { return info->onStairs && info->currentStairs.get() == s; }, 300,
                          "onto the flight"));
        EXPECT_TRUE(replanned());
        ASSERT_TRUE(until([&] { return at().x <= 18.9f; }, 600, "onto the landing"));
        hold(kRun, kUp);
        ASSERT_TRUE(until([&] { return info->currentPlatform == to; }, 100, "the upper floor"));
        EXPECT_TRUE(replanned());
        ASSERT_TRUE(until([&] { return !info->onStairs; }, 600, "off the top"));
        EXPECT_NEAR(at().y, to * kS, 0.05f);
        h.frames(10);
        EXPECT_NEAR(at().y, to * kS, 0.05f) << "standing on the floor above";
    };

    upFlight(lower, 1);
    upFlight(upper, 2);

    ASSERT_TRUE(until([&] { return controls.action->hasAction(); }, 300, "at the pit"));
    release();
    h.frames(2);
    controls.action->Action();
    EXPECT_EQ(action->currentMove(), vastyn::PlayerAction::Move::Pit);
    ASSERT_TRUE(until([&] { return info->currentPlatform == 1; }, 100, "down the pit"));
    EXPECT_EQ(at(), (Vec2{33, kS}));
    EXPECT_TRUE(replanned());
    ASSERT_TRUE(until([&] { return !locked(); }, 100, "landed"));

    // Down the lower flight: the stacked zone takes him onto it with the switch down.
    hold(-kRun, -kUp);
    ASSERT_TRUE(until([&] { return info->onStairs; }, 300, "onto the lower flight"));
    EXPECT_EQ(info->currentStairs.get(), lower);
    EXPECT_TRUE(info->onUpStairs);
    EXPECT_EQ(feetLayer(), house.physicsLayers.feetOnUpperRamp);
    ASSERT_TRUE(until([&] { return at().x <= 18.9f; }, 600, "down to the landing"));
    hold(kRun, -kUp);
    ASSERT_TRUE(until([&] { return info->currentPlatform == 0; }, 100, "storey 0"));
    ASSERT_TRUE(until([&] { return !info->onStairs; }, 600, "off the foot"));
    h.frames(10);
    EXPECT_NEAR(at().y, 0, 0.05f);

    // Along storey 0 under the flight, switch down, past the bookcase (which offers
    // its drop on the way), to the ladder, and up it.
    hold(-kRun, -kUp);
    ASSERT_TRUE(
        until([&] { return controls.action->hasAction() && at().x < 12; }, 800, "at the ladder"));
    EXPECT_FALSE(info->onStairs);
    EXPECT_NEAR(at().y, 0, 0.05f);
    release();
    h.frames(2);
    controls.action->Action();
    EXPECT_EQ(action->currentMove(), vastyn::PlayerAction::Move::Ladder);
    ASSERT_TRUE(
        until([&] { return info->currentPlatform == 1 && !locked(); }, 200, "up the ladder"));
    EXPECT_TRUE(replanned());
    h.frames(10);
    EXPECT_NEAR(at().x, 11, 0.05f);
    EXPECT_NEAR(at().y, kS, 0.05f);
    EXPECT_TRUE(controls.action->hasAction()) << "at the top of the ladder: the way down";
}

}  // namespace
