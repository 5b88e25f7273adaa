#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RebornController.hpp"
#include "hero/PlayerHealth.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/AdsFixture.hpp"
#include "scenes/GameFixture.hpp"

namespace vtest {
namespace {

using eng::AdsCompletionState;
using State = vastyn::RebornController::State;

constexpr const char* kPanel = "Canvases/CanvasReborn/Panel";
constexpr const char* kRevive = "Canvases/CanvasReborn/Panel/Revive";
constexpr const char* kSkip = "Canvases/CanvasReborn/Panel/Skip";

// Writes down the time scale when its object goes out of sight.
class HideProbe : public eng::Behaviour<HideProbe> {
public:
    float scaleAtHide = -1;
    void onDisable() override { scaleAtHide = engine().time().timeScale(); }
};

// Level 0 running, its rewarded advertisement loaded (or not) on a scripted
// service; frames of 1/30 s.
class Revival : public GameTest {
protected:
    void SetUp() override {
        auto strings = std::make_shared<eng::Localization>();
        strings->loadDirectory(std::filesystem::path(VASTYN_CONTENT_DIR) / "strings");
        e().setService(strings);
        GameTest::SetUp();
        h.setFrameDelta(1.0 / 30);
        enterLevel();
    }
    void live(bool adLoaded = true) {
        ads.loadAd(h, adLoaded);
        ads.mark();
        h.seconds(1.5);  // faded in
        game().eventReborn.subscribe([this] { ++reborns; });
    }

    vastyn::PlayerHealth& health() { return *at("_Player").getComponent<vastyn::PlayerHealth>(); }
    vastyn::RebornController& reborn() {
        return *at(kPanel).getComponent<vastyn::RebornController>();
    }
    void die() { health().TakingDamage(1000000); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    eng::Button& button(const std::string& path) { return *at(path).getComponent<eng::Button>(); }
    std::string timerText() { return reborn().textTimer->text(); }
    int ticks() { return sound().playCount("revival_tick"); }
    float timeScale() { return e().time().timeScale(); }

    ScriptedAds ads{e()};
    int reborns = 0;
};

TEST_F(Revival, LeftAloneTheOfferTicksTenTimesAndEndsInADefeatThirteenSecondsAfterTheDeath) {
    live();
    die();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown(kPanel));
    EXPECT_EQ(reborn().state(), State::Offering);
    const double death = e().time().unscaledTime();
    struct Tick {
        double at;
        std::string text;
        float fill;
    };
    std::vector<Tick> seen;
    bool reviveAt1 = false, skipBefore5 = false, skipAt5 = false, endedBefore13 = false;
    while (e().time().unscaledTime() - death < 13.2) {
        const int before = ticks();
        h.frame();
        const double t = e().time().unscaledTime() - death;
        if (ticks() != before)
            seen.push_back({t, timerText(), reborn().imageTimerBarr->fillAmount()});
        if (t > 1.05 && t < 1.2)
            reviveAt1 = shown(kRevive) && shown("Canvases/CanvasReborn/Panel/Timer");
        if (t < 4.95 && shown(kSkip)) skipBefore5 = true;
        if (t > 5.05 && t < 5.2) skipAt5 = shown(kSkip);
        if (t < 12.95 && game().ended()) endedBefore13 = true;
    }
    EXPECT_TRUE(reviveAt1) << "the countdown and the revive button come a second in";
    EXPECT_FALSE(skipBefore5);
    EXPECT_TRUE(skipAt5) << "give up comes four seconds later";
    ASSERT_EQ(seen.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(seen[static_cast<size_t>(i)].at, 2.0 + i, h.frameDelta() + 1e-6);
        EXPECT_EQ(seen[static_cast<size_t>(i)].text, i < 9 ? std::to_string(9 - i) : "");
        EXPECT_FLOAT_EQ(seen[static_cast<size_t>(i)].fill, (9 - i) / 10.0f);
    }
    EXPECT_FALSE(endedBefore13);
    EXPECT_TRUE(game().ended());
    EXPECT_FALSE(end().victory);
    EXPECT_EQ(reborn().state(), State::Defeated);
    EXPECT_FALSE(button(kRevive).interactable()) << "the offer is over";
    h.seconds(2.0);
    EXPECT_EQ(ticks(), 10) << "no tick after the end";
}

// Mended: giving up stopped only the countdown, and the panel's own ending
// called Defeat again 13 s after the death.
TEST_F(Revival, GivingUpFiveSecondsInDefeatsAtOnceAndStopsThePanel) {
    live();
    die();
    h.seconds(5.1);
    ASSERT_TRUE(shown(kSkip));
    ASSERT_EQ(ticks(), 4);
    tap(kSkip);
    EXPECT_TRUE(game().ended());
    EXPECT_FALSE(end().victory);
    EXPECT_EQ(reborn().state(), State::Defeated);
    EXPECT_EQ(ticks(), 5) << "the give-up button's own tick";
    EXPECT_EQ(timerText(), "6") << "the countdown stops where it was";
    EXPECT_FALSE(button(kRevive).interactable());
    EXPECT_FALSE(button(kSkip).interactable());
    h.seconds(2.5);
    EXPECT_EQ(ticks(), 5);
    EXPECT_EQ(timerText(), "6");
    EXPECT_EQ(reborn().state(), State::Defeated);
}

// The advertisement watched to the end revives the hero once: the game runs
// again before the panel hides, and the next death ends the run at once.
TEST_F(Revival, ARevivalUnfreezesTheGameBeforeThePanelHidesAndTheNextDeathEndsTheRun) {
    live();
    auto& probe = at(kPanel).addComponent<HideProbe>();
    die();
    h.seconds(1.1);
    ASSERT_TRUE(button(kRevive).interactable());
    tap(kRevive);
    EXPECT_EQ(ads.shows(), 1);
    EXPECT_FALSE(button(kRevive).interactable());
    ads.finish(h, AdsCompletionState::Completed);
    EXPECT_EQ(reborns, 1);
    EXPECT_EQ(probe.scaleAtHide, 1.0f);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(health().death());
    EXPECT_EQ(reborn().state(), State::Revived);
    EXPECT_EQ(ads.loads(), 1) << "the next advertisement is asked for";
    ads.complete(AdsCompletionState::Completed);
    EXPECT_EQ(reborns, 1) << "a duplicate completion revives nothing";
    EXPECT_FALSE(game().ended());

    h.seconds(4.0);  // past the revival's damage resistance
    die();
    EXPECT_TRUE(health().death());
    EXPECT_TRUE(game().ended()) << "no second offer";
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(reborn().state(), State::Defeated);
}

// Mended: an advertisement still showing when the offer ran out would have
// revived a hero whose run had ended.
TEST_F(Revival, AnAdvertisementEndingAfterTheOfferRanOutRevivesNothing) {
    live();
    die();
    h.seconds(12.0);
    tap(kRevive);
    ASSERT_EQ(ads.shows(), 1);
    h.seconds(1.2);
    ASSERT_TRUE(game().ended());
    ads.finish(h, AdsCompletionState::Completed);
    EXPECT_EQ(reborns, 0);
    EXPECT_TRUE(health().death());
    EXPECT_EQ(reborn().state(), State::Defeated);
}

// The revival's listener goes with the level: an advertisement ending after the
// results opened reaches nothing.
TEST_F(Revival, AnAdvertisementEndingAfterTheLevelWasLeftReachesNothing) {
    live();
    die();
    h.seconds(1.1);
    tap(kRevive);
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kResultsScene; }, 1000));
    ads.finish(h, AdsCompletionState::Completed);
    h.frame();
    EXPECT_EQ(ads.service().pendingCallbacks(), 0u);
    EXPECT_EQ(reborns, 0);
    EXPECT_EQ(scene(), vastyn::kResultsScene);
}

// Keys: revive takes the focus as it appears while it can be pressed, else
// give up does; the back key neither pauses nor unfreezes the game.
TEST_F(Revival, TheButtonsTakeTheFocusAsTheyAppearAndBackLeavesTheGameFrozen) {
    {
        SCOPED_TRACE("no advertisement loaded");
        live(false);
        die();
        h.seconds(1.1);
        EXPECT_TRUE(shown(kRevive));
        EXPECT_FALSE(button(kRevive).interactable());
        pressKey(eng::Key::Escape);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_FALSE(shown("Canvases/CanvasPause"));
        h.seconds(4.0);
        EXPECT_EQ(stack.focus->focused(), &at(kSkip));
        pressKey(eng::Key::Return);  // the first key after the tap on play shows the frame
        EXPECT_FALSE(game().ended());
        pressKey(eng::Key::Return);
        EXPECT_TRUE(game().ended());
    }
    {
        SCOPED_TRACE("an advertisement ready");
        h.setTimeScale(1);  // as a restart from the pause panel leaves it
        h->loadSceneNow(vastyn::kLevelScene);
        ads.loadAd(h);
        h.seconds(1.5);
        die();
        h.seconds(1.1);
        EXPECT_EQ(stack.focus->focused(), &at(kRevive));
        h.seconds(4.0);
        EXPECT_EQ(stack.focus->focused(), &at(kRevive)) << "give up does not take it away";
        pressKey(eng::Key::Escape);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_FALSE(shown("Canvases/CanvasPause"));
        EXPECT_EQ(reborn().state(), State::Offering);
    }
}

}  // namespace
}  // namespace vtest
