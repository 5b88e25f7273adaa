/*
 * Arms the hero, steps the game at 0.02 s a frame and reads the names of the sprites on his legs,
 * body and weapon, so that each hand-over between standing, running, aiming, rolling and climbing
 * shows as a plain text change. Actions start through the fixture or directly on the action
 * object. A legs name of "none" means that a move has taken over the whole body. Many checks run
 * with no frame stepped after the call, so they also prove that the switch happens inside that
 * call.
 */
#include <functional>
#include <set>

#include "WeaponsFixture.hpp"

namespace wtest {
namespace {

// An endless weapon 0, so that nothing reloads unless asked to.
class Animation : public WeaponsFixture {
protected:
    void SetUp() override { arm({{.endless = true, .capacity = 12, .reserve = 0}}); }

    // The index a "<prefix> k" frame name ends in; -1 for another name.
    static int indexIn(const std::string& name, const std::string& prefix) {
        // Searching backwards from position 0 can match only at the very start. The added space
        // keeps a prefix from matching a longer word.
        if (name.rfind(prefix + " ", 0) != 0) return -1;
        // Whatever follows the prefix must be a number: "legs run 5" gives 5, but "pit landing"
        // asked for with "pit" would make stoi throw.
        return std::stoi(name.substr(prefix.size() + 1));
    }
};

TEST_F(Animation, RunningSwitchesLegsAndBodyAtOnceInStepAndStoppingGoesBackToStanding) {
    EXPECT_EQ(legsFrame(), "legs idle");
    EXPECT_EQ(bodyFrame(), "w0 idle 0");
    hold(40, 0);
    EXPECT_EQ(legsFrame(), "legs run 0") << "on the frame the joystick moved";
    EXPECT_EQ(bodyFrame(), "w0 run 0");
    std::set<int> seen;
    // Eight sprites over 0.64 s are 0.08 s, or four game frames, each, so forty frames meet every
    // index wherever the cycle starts.
    for (int i = 0; i < 40; ++i) {
        h.frame();
        const int k = indexIn(legsFrame(), "legs run");
        ASSERT_GE(k, 0) << legsFrame();
        // Another kind of body frame would give -1 here, which can't equal k, so this also proves
        // that the body is running.
        EXPECT_EQ(indexIn(bodyFrame(), "w0 run"), k) << "one frame index for both";
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 8u) << "0.8 s runs the whole 0.64 s cycle";

    release();
    EXPECT_EQ(legsFrame(), "legs idle");
    EXPECT_EQ(bodyFrame(), "w0 idle 0");
    h.frames(10);  // 0.2 s per idle frame
    EXPECT_EQ(bodyFrame(), "w0 idle 1") << "the idle cycle runs";
}

TEST_F(Animation, AimingOnTheRunKeepsTheLegsRunningUnderTheStaticBody) {
    hold(40, 0);
    h.frames(3);
    aim();
    EXPECT_TRUE(hand().activeInHierarchy());
    EXPECT_EQ(bodyFrame(), "aim body") << "one pair of arms: the weapon's";
    EXPECT_EQ(weaponFrame(), "w0 attack 2");
    std::set<std::string> legs;
    // Twenty frames are 0.4 s, time for about five leg sprites of 0.08 s. A frozen or standing
    // pair of legs would leave one name in the set.
    for (int i = 0; i < 20; ++i) {
        h.frame();
        legs.insert(legsFrame());
        ASSERT_EQ(bodyFrame(), "aim body");
    }
    EXPECT_GE(legs.size(), 4u) << "the legs kept running";

    // The body rejoins the run at the index the legs have reached, not at 0.
    stopAiming();
    EXPECT_FALSE(hand().activeInHierarchy());
    const int k = indexIn(bodyFrame(), "w0 run");
    EXPECT_EQ(k, indexIn(legsFrame(), "legs run")) << "back in step with the legs: " << bodyFrame();
}

TEST_F(Animation, TheMovesShowTheirFramesWithoutLegsAndHandTheHeroBackStanding) {
    struct Case {
        const char* move;
        std::function<void()> start;
        const char* firstFrame;
        const char* lastFrame;
    } cases[] = {
        {"pit",
         [&] {
             action->JumpIntoThePit({1.5f, 1}, {3, 0}, 0);
         },
         "pit 0", "pit landing"},
        {"jump over", [&] { action->JumpOver(1); }, "jump over 0", "jump over 5"},
        {"somersault", [&] { action->Somersault(); }, "somersault 0", "somersault 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // The table's coordinates are fixed and a move can carry him away, so each case starts
        // from the origin.
        hero->transform().setPosition({0, 0, 0});
        h.frames(2);
        c.start();
        EXPECT_EQ(legsFrame(), "none");
        EXPECT_EQ(bodyFrame(), c.firstFrame);
        std::string last;
        ASSERT_TRUE(until(
            [&] {
                // The last frame has to be noted while the legs are still hidden: once they are
                // back, the body already shows the standing cycle.
                if (legsFrame() == "none") last = bodyFrame();
                return legsFrame() != "none";
            },
            200, "the move's end"));
        EXPECT_EQ(last, c.lastFrame);
        EXPECT_EQ(legsFrame(), "legs idle");
        EXPECT_EQ(bodyFrame(), "w0 idle 0");
        h.frames(40);  // energy for the next roll
    }
}

TEST_F(Animation, AMoveEndingWhileHeAimsLeavesTheBodyWithoutItsOwnArms) {
    aim();
    // The aim is held through the roll, so its end has to choose the aiming body over the idle
    // cycle, whose own arms would double those of the weapon.
    action->Somersault();
    EXPECT_EQ(bodyFrame(), "somersault 0");
    ASSERT_TRUE(until([&] { return !locked(); }, 100, "the end of the roll"));
    EXPECT_TRUE(hand().activeInHierarchy());
    EXPECT_EQ(bodyFrame(), "aim body");
    EXPECT_EQ(legsFrame(), "legs idle");
    stopAiming();
    EXPECT_EQ(bodyFrame(), "w0 idle 0");
}

TEST_F(Animation, ASomersaultCutShortPutsBackTheStandingCycle) {
    action->Somersault();
    h.frames(5);
    EXPECT_EQ(legsFrame(), "none");
    // Five frames are 0.1 s, well inside the roll. No frame follows the stop, so the stop itself
    // must restore both cycles.
    action->StopSomersault();
    EXPECT_EQ(legsFrame(), "legs idle");
    EXPECT_EQ(bodyFrame(), "w0 idle 0");
    h.frames(10);
    EXPECT_EQ(bodyFrame(), "w0 idle 1") << "cycling, not frozen on one frame";
}

TEST_F(Animation, AfterALadderHeStandsAndRunsInHisOwnFramesAgain) {
    struct Case {
        const char* ladder;
        std::function<void()> climb;
    } cases[] = {
        {"up",
         [&] {
             action->LadderUp({0, 0}, {0, 1}, 0);
         }},
        {"down",
         [&] {
             action->LadderDown({0, 0}, {0, 0}, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ladder);
        c.climb();
        EXPECT_EQ(legsFrame(), "none");
        ASSERT_TRUE(until([&] { return !locked(); }, 200, "the end of the climb"));
        EXPECT_EQ(legsFrame(), "legs idle") << "not the ladder's last pose";
        EXPECT_EQ(bodyFrame(), "w0 idle 0");
        // Running straight after the climb shows that the ladder kept no hold on the body or the
        // input.
        hold(40, 0);
        EXPECT_EQ(bodyFrame(), "w0 run 0");
        release();
        h.frames(2);
    }
}

TEST_F(Animation, TheRevivalBlinkLastsThreeSecondsAndEndsVisible) {
    auto alpha = [&] { return animation->spriteRendererBody()->color().a; };
    animation->StartRebornEffect();
    int hidden = 0;
    bool wasHidden = false;
    for (int i = 0; i < 160; ++i) {  // 3.2 s
        h.frame();
        const bool now = alpha() == 0;
        EXPECT_EQ(animation->spriteRendererLegs()->color().a, alpha());
        EXPECT_EQ(animation->spriteRendererWeapon()->color().a, alpha());
        // Counts the changes from visible to hidden, not the hidden frames: 15 of them in 3 s is
        // one blink every 0.2 s.
        if (now && !wasHidden) ++hidden;
        wasHidden = now;
    }
    EXPECT_EQ(hidden, 15);
    EXPECT_EQ(alpha(), 1.0f);

    // Cut short by the hero's deactivation, it still leaves him visible.
    animation->StartRebornEffect();
    h.frames(6);
    // He has to be hidden at this moment, or the check after the deactivation would pass without
    // proving anything.
    ASSERT_EQ(alpha(), 0.0f);
    hero->setActive(false);
    EXPECT_EQ(alpha(), 1.0f);
}

}  // namespace
}  // namespace wtest
