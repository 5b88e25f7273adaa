/*
 * Checks the advertising services through a listener that writes down the callbacks it hears.
 * Requests go in through initialize, load and show, and the answers arrive when later frames run,
 * so the tests step frames between a request and the check on the log. The first two tests drive
 * the scripted service of the fixture, one with automatic answers and one by hand. The last runs
 * the simulated service with its on-screen panel, timing and taps.
 */
#include <gtest/gtest.h>

#include "platform/render/PlatformFixture.hpp"
#include "platform/services/ScriptedAdsService.hpp"
#include "platform/services/SimulatedAdsService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

using eng::AdsCompletionState;

namespace {

// An offer as the game has them: a component that listens to every callback.
class Offer : public eng::Behaviour<Offer>,
              public eng::AdsInitializationListener,
              public eng::AdsLoadListener,
              public eng::AdsShowListener {
public:
    explicit Offer(std::vector<std::string>* heard) : heard_(heard) {}
    void onInitializationComplete() override { heard_->push_back("initialized"); }
    void onAdLoaded(const std::string& p) override { heard_->push_back("loaded " + p); }
    // Records the id and the error code; the last text is left out of the log, so the tests do not
    // depend on its wording.
    void onAdFailedToLoad(const std::string& p, const std::string& e, const std::string&) override {
        heard_->push_back("load failed " + p + " " + e);
    }
    void onShowStarted(const std::string& p) override { heard_->push_back("started " + p); }
    void onShowClicked(const std::string& p) override { heard_->push_back("clicked " + p); }
    void onShowFailed(const std::string& p, const std::string& e, const std::string&) override {
        heard_->push_back("show failed " + p + " " + e);
    }
    void onShowComplete(const std::string& p, AdsCompletionState s) override {
        // The state is written as its number: the tests expect 0 for a show closed early and 1 for
        // one that ran to its end.
        heard_->push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
    }

private:
    // Borrowed from the test, so the log can still be read after a scene change has destroyed the
    // component.
    std::vector<std::string>* heard_;
};

using Heard = std::vector<std::string>;
const std::string kRewarded = "Android_Rewarded";

}  // namespace

TEST(Ads, CallbacksArriveAtTheStartOfALaterFrameNeverInsideTheCall) {
    vtest::PlatformFixture f;
    // The cast is unchecked. It relies on the fixture's headless configuration, with simulated ads
    // off, providing the scripted service.
    auto& ads = static_cast<eng::ScriptedAdsService&>(f.stack.ads());
    Heard heard;
    auto& offer = f.h.make("AdsManager").addComponent<Offer>(&heard);
    ads.initialize("1234567", false, &offer);
    ads.load(kRewarded, &offer);
    EXPECT_TRUE(heard.empty()) << "nothing inside the calls";
    f.h.frame();
    EXPECT_EQ(heard, (Heard{"initialized", "loaded Android_Rewarded"}));
    // Start and completion both arrive in the next frame, in that order. The show also uses up the
    // load, which is why the second one below fails.
    ads.show(kRewarded, &offer);
    f.h.frame();
    EXPECT_EQ(heard, (Heard{"initialized", "loaded Android_Rewarded", "started Android_Rewarded",
                            "complete Android_Rewarded 1"}));
    ads.show(kRewarded, &offer);  // shown already: nothing loaded
    f.h.frame();
    EXPECT_EQ(heard.back(), "show failed Android_Rewarded NOT_READY");
    // The service logs requests as they are made, so the show that failed is listed as well.
    EXPECT_EQ(ads.calls(), (Heard{"initialize 1234567", "load Android_Rewarded",
                                  "show Android_Rewarded", "show Android_Rewarded"}));
}

TEST(Ads, CallbacksForADestroyedListenerAreDropped) {
    vtest::PlatformFixture f;
    auto& ads = static_cast<eng::ScriptedAdsService&>(f.stack.ads());
    // With automatic answers off, the test decides when each step happens by calling finishLoad,
    // startShow and finishShow itself.
    ads.autoRespond = false;
    Heard heard;
    f.h.buildScene([&](eng::Engine& e) { e.createObject("Results").addComponent<Offer>(&heard); },
                   1, "Results");
    f.h.buildScene([](eng::Engine&) {}, 0, "Menu");
    f.engine().loadSceneNow(1);
    auto* offer = f.engine().find("Results")->getComponent<Offer>();
    ads.finishLoad(kRewarded);
    ads.show(kRewarded, offer);
    // No frame runs between this and the scene change, so the start callback is still undelivered
    // when its listener is destroyed. The completion comes after the listener has gone. Neither
    // may reach the log.
    ads.startShow();
    // The player leaves the results while the advertisement shows.
    f.engine().loadSceneNow(0);
    ads.finishShow(AdsCompletionState::Completed);
    f.h.frames(2);
    EXPECT_TRUE(heard.empty()) << "the old scene's offer is gone: nothing delivered to it";
    // Dropped callbacks must leave the queue too, not wait there for a listener that cannot
    // return.
    EXPECT_EQ(ads.pendingCallbacks(), 0u);
}

TEST(Ads, TheSimulatedServiceLoadsShowsAPanelAndEndsSkippedOrCompleted) {
    vtest::PlatformFixture f(480, 270);
    eng::SimulatedAdsService ads(f.engine());
    // This service is the test's own, beside the one in the fixture, so it has to be added to the
    // engine to be run with the frames.
    f.engine().addSystem(&ads);
    // A game button under where the panel will be.
    eng::GameObject& canvas = f.canvas().gameObject();
    eng::GameObject& play = f.h.make("Play", &canvas);
    eng::RectTransform::of(play).setSizeDelta({400, 200});
    play.addComponent<eng::Image>();
    int gameClicks = 0;
    play.addComponent<eng::Button>().onClick.subscribe([&] { ++gameClicks; });
    // Press and release get a frame each, so that the interface sees both as separate events.
    auto tap = [&](eng::Vec2 screen) {
        f.stack.input().injectPointer(0, eng::PointerEvent::Phase::Down, screen);
        f.h.frame();
        f.stack.input().injectPointer(0, eng::PointerEvent::Phase::Up, screen);
        f.h.frame();
    };

    Heard heard;
    auto& offer = f.h.make("Offer").addComponent<Offer>(&heard);
    ads.initialize("1234567", false, &offer);
    ads.show(kRewarded, &offer);
    // The show was requested before initialization had finished, so it fails first and
    // "initialized" follows later.
    f.h.frame();
    EXPECT_EQ(heard, (Heard{"show failed Android_Rewarded NOT_INITIALIZED"}));
    EXPECT_TRUE(f.h.runUntil([&] { return ads.isInitialized(); }, 60)) << "starts within a second";
    ads.load(kRewarded, &offer);
    f.h.seconds(0.5);
    // The two entries are the failed show and the initialization. After 0.5 seconds there is no
    // load yet; after 0.5 + 0.6 = 1.1 there is.
    EXPECT_EQ(heard.size(), 2u) << "loading takes a moment";
    f.h.seconds(0.6);
    EXPECT_EQ(heard.back(), "loaded Android_Rewarded");

    ads.show(kRewarded, &offer);
    f.h.frame();
    EXPECT_EQ(heard.back(), "started Android_Rewarded");
    ASSERT_TRUE(ads.showing());
    tap({240, 135});  // on the panel, over the game's button
    EXPECT_EQ(gameClicks, 0) << "the panel covers the game";
    // The click callback is also held back, so it takes one more frame after the tap to be heard.
    f.h.frame();
    EXPECT_EQ(heard.back(), "clicked Android_Rewarded");
    eng::GameObject* close = f.engine().find("AdvertisementPanel/Body/Close");
    ASSERT_NE(close, nullptr);
    eng::Vec3 c[4];
    eng::RectTransform::of(*close).screenCorners(c);
    // Corners 0 and 2 are opposite each other, so their average is the middle of the close button.
    tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    f.h.frame();
    EXPECT_EQ(heard.back(), "complete Android_Rewarded 0") << "closed early: skipped";
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(f.engine().find("AdvertisementPanel"), nullptr);
    // The same point as before. That it counts now shows that the earlier zero came from the panel
    // and not from a tap that missed.
    tap({240, 135});
    EXPECT_EQ(gameClicks, 1) << "the game's button works again";

    ads.load(kRewarded, &offer);
    f.h.seconds(1.1);
    ads.show(kRewarded, &offer);
    // The two waits bracket the end of the show: 0.1 seconds before it the panel is still up, and
    // 0.1 seconds after it the show is complete.
    f.h.seconds(eng::SimulatedAdsService::kShowSeconds - 0.1);
    EXPECT_TRUE(ads.showing());
    f.h.seconds(0.2);
    EXPECT_EQ(heard.back(), "complete Android_Rewarded 1") << "watched to the end";
}
