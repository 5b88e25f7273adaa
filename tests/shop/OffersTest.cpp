#include <gtest/gtest.h>

#include "ShopFixture.hpp"
#include "core/RewardedOffer.hpp"
#include "shop/ShopAdsCoins.hpp"
#include "shop/ShopAdsDetails.hpp"

namespace vtest {
namespace {

using eng::AdsCompletionState;
using vastyn::GameData;

// Before any advertisement is loaded the shop's offers are pressable all the
// same: their counters' views left win over the ad manager. A press then asks
// for an advertisement that is not there, which fails and grants nothing; the
// view counts, and every offer waits for the next scene.
TEST_F(ShopTest, WithNoAdvertisementLoadedAPressOfAnOfferWithViewsLeftFailsAndGrantsNothing) {
    openShop();
    EXPECT_FALSE(ads.manager().readyRewardedAd());
    EXPECT_TRUE(offer(kCoins).interactable()) << "the counter's available state";
    EXPECT_TRUE(offer(kDetails).interactable());
    tap(std::string(kCoins) + "/Offer");
    EXPECT_EQ(ads.shows(), 1);
    ads.service().failShow("NOT_READY");
    h.frame();
    EXPECT_EQ(GameData::countCoins, 0);
    EXPECT_EQ(counterText(kCoins), "2") << "a view counts on the press";
    EXPECT_FALSE(offer(kCoins).interactable());
    EXPECT_FALSE(offer(kDetails).interactable()) << "any press disables every offer";
    EXPECT_EQ(ads.loads(), 0) << "a failed show asks for no advertisement";
}

// One ready advertisement enables every offer; pressing one disables them all
// until the next is loaded, which only a completed view asks for. That view
// grants once, writes the progress file and counts the panel up.
TEST_F(ShopTest, ALoadEnablesTheOffersAndACompletedViewGrantsOnceWritesAndLoadsTheNext) {
    openShop();
    ads.loadAd(h);
    ads.mark();
    ASSERT_TRUE(offer(kCoins).interactable());
    ASSERT_TRUE(offer(kDetails).interactable());

    tap(std::string(kCoins) + "/Offer");
    EXPECT_FALSE(offer(kCoins).interactable());
    EXPECT_FALSE(offer(kDetails).interactable()) << "the detail offer waits too";
    auto* coins = at(kCoins).getComponent<vastyn::ShopAdsCoins>();
    EXPECT_TRUE(coins->pending());

    ads.finish(h, AdsCompletionState::Completed);
    EXPECT_EQ(GameData::countCoins, 100);
    EXPECT_FALSE(coins->pending());
    EXPECT_EQ(ads.loads(), 1) << "the next advertisement is asked for";
    EXPECT_FALSE(offer(kDetails).interactable()) << "still nothing loaded";
    ads.complete(AdsCompletionState::Completed);
    EXPECT_EQ(GameData::countCoins, 100) << "a duplicate completion grants nothing";
    EXPECT_EQ(ads.loads(), 1);
    h.seconds(0.5);
    EXPECT_EQ(text("Main_Canvas/InfoPanel/Coins/Value"), "100");

    ads.loadAd(h);
    EXPECT_TRUE(offer(kCoins).interactable());
    EXPECT_TRUE(offer(kDetails).interactable());
    GameData::countCoins = 0;
    GameData::_LoadGame();
    EXPECT_EQ(GameData::countCoins, 100) << "written to the progress file";
}

// Only a completed view of the rewarded placement after the offer's own press
// grants; every other ending grants and loads nothing and leaves the offers
// disabled until the next scene sets them up again.
TEST_F(ShopTest, OnlyACompletedViewOfTheRewardedPlacementAfterThePressGrants) {
    struct Case {
        const char* name;
        const char* offerPath;
        bool press;
        void (*end)(ScriptedAds&, Harness&);
    };
    const Case cases[] = {
        {"skipped", kCoins, true,
         [](ScriptedAds& a, Harness& h) { a.finish(h, AdsCompletionState::Skipped); }},
        {"the third state", kDetails, true,
         [](ScriptedAds& a, Harness& h) { a.finish(h, AdsCompletionState::Unknown); }},
        {"failed", kCoins, true,
         [](ScriptedAds& a, Harness& h) {
             a.service().failShow();
             h.frame();
         }},
        {"completed, another placement", kDetails, true,
         [](ScriptedAds& a, Harness&) {
             a.complete(AdsCompletionState::Completed, "Android_Interstitial");
         }},
        {"completed with nothing asked for", kCoins, false, [](ScriptedAds&, Harness&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopenMenu();
        openShop();
        ads.loadAd(h);
        ads.mark();
        if (c.press) {
            tap(std::string(c.offerPath) + "/Offer");
            c.end(ads, h);
        } else {
            at(c.offerPath)
                .getComponent<vastyn::ShopAdsCoins>()
                ->onShowComplete(ScriptedAds::kRewarded, AdsCompletionState::Completed);
        }
        EXPECT_EQ(GameData::countCoins, 0);
        EXPECT_EQ(GameData::countDetails, 0);
        EXPECT_EQ(ads.loads(), 0);
        EXPECT_EQ(offer(kCoins).interactable(), !c.press);
        EXPECT_EQ(offer(kDetails).interactable(), !c.press);
    }
    // The detail offer's reward, once for two reports of one view.
    tap(std::string(kDetails) + "/Offer");
    ads.complete(AdsCompletionState::Completed);
    ads.complete(AdsCompletionState::Completed);
    EXPECT_EQ(GameData::countDetails, 3);
    EXPECT_EQ(ads.loads(), 1);
}

}  // namespace
}  // namespace vtest
