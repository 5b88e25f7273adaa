/*
 * Checks how kills turn into earned experience, first through the bare calculation and then
 * through events in a small scene. A stub raises the death and headshot events that the controller
 * listens to, and the total is read both from the controller and from its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/ExperienceController.hpp"
#include "hud/IZombieEvents.hpp"
#include "platform/ui/Text.hpp"
#include "support/Harness.hpp"

namespace {

// The zombie manager on "LevelData" as the experience hears it.
struct StubZombies : eng::Behaviour<StubZombies>, vastyn::IZombieEvents {
    eng::Event<int> deaths, headshots;
    void subscribeDeathZombie(const eng::Component* owner, Listener listener) override {
        deaths.subscribe(owner, std::move(listener));
    }
    void subscribeHeadshotZombie(const eng::Component* owner, Listener listener) override {
        headshots.subscribe(owner, std::move(listener));
    }
    // A kill, by the head or not, as the manager raises it.
    void kill(int xp, bool headshot) {
        // A headshot kill raises both events with the same xp, the death first, so a listener to
        // both hears of one kill twice.
        deaths.raise(xp);
        if (headshot) headshots.raise(xp);
    }
};

TEST(ExperienceTest, AHeadshotKillIsWorthTheFactorInSinglePrecision) {
    struct Case {
        int xpPerKill, total;
    };
    // 1.4f widened to double before multiplying gives 13, 41 and 349.
    for (Case c : {Case{10, 14}, Case{30, 42}, Case{250, 350}, Case{0, 0}, Case{1, 1}}) {
        // Names the xp of the failing case, which the loop would otherwise hide.
        SCOPED_TRACE(c.xpPerKill);
        EXPECT_EQ(vastyn::ExperienceController::headshotKillExperience(1.4f, c.xpPerKill), c.total);
    }
}

TEST(ExperienceTest, EachKillAddsItsWorthAndAHeadshotKillTheFactorInAll) {
    vtest::Harness h;
    StubZombies* zombies = nullptr;
    vastyn::ExperienceController* experience = nullptr;
    h.buildScene([&](eng::Engine& e) {
        zombies = &e.createObject("LevelData").addComponent<StubZombies>();
        eng::GameObject& exp = e.createObject("EXP");
        experience = &exp.addComponent<vastyn::ExperienceController>();
        experience->textExperience = &e.createObject("Value", &exp).addComponent<eng::Text>("0");
    });
    zombies->kill(10, true);
    // The two events of this kill add 14 together, not 10 for the death and another 14 for the
    // headshot.
    EXPECT_EQ(experience->earnedExperience(), 14);
    EXPECT_EQ(experience->textExperience->text(), "14");
    zombies->kill(30, false);
    zombies->kill(0, true);
    // 14 from before, 30 for the plain kill and 0 for the headshot worth nothing.
    EXPECT_EQ(experience->earnedExperience(), 44);
    EXPECT_EQ(experience->textExperience->text(), "44");
}

}  // namespace
