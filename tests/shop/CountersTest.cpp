#include <gtest/gtest.h>

#include "ShopFixture.hpp"

namespace vtest {
namespace {

using eng::AdsCompletionState;
using vastyn::GameData;

constexpr long long kHour = 3600;
constexpr long long kPeriod = 6 * kHour;

// Three views in a row empty the coin offer's counter: it waits six hours from
// the first of them, counting down each second, and keeps that across a save.
// The next advertisement's load makes the waiting offer pressable again, as
// the ad manager and the counter both set its button and the later wins.
TEST_F(ShopTest, ThreeViewsInARowWaitSixHoursFromTheFirstCountingDownEachSecond) {
    openShop();
    ads.loadAd(h);
    for (int view = 1; view <= 3; ++view) {
        tap(std::string(kCoins) + "/Offer");
        if (view < 3) {
            EXPECT_EQ(counterText(kCoins), std::to_string(3 - view));
        }
        ads.finish(h, AdsCompletionState::Completed);
        if (view < 3) ads.loadAd(h);
    }
    EXPECT_EQ(GameData::countCoins, 300);
    EXPECT_TRUE(waiting(kCoins));
    EXPECT_FALSE(shown(std::string(kCoins) + "/FieldActive"));
    EXPECT_FALSE(offer(kCoins).interactable());
    EXPECT_EQ(counterText(kCoins), "05:59:59");
    h.seconds(1.0);
    EXPECT_EQ(counterText(kCoins), "05:59:58");
    ads.loadAd(h);
    EXPECT_TRUE(offer(kCoins).interactable()) << "the load wins over the waiting counter";
    EXPECT_TRUE(waiting(kCoins));

    GameData::_LoadDataViewAds();
    EXPECT_EQ(*GameData::dictionaryCurrentView.find("AdsCoins"), 0);
    EXPECT_EQ(*GameData::dictionaryLastSaveTime.find("AdsCoins"), "2024-05-01 12:00:00Z")
        << "the period starts at the first view";
    EXPECT_FALSE(GameData::dictionaryLastSaveTime.containsKey("AdsDetails"));
}

// What the coin offer shows when the menu opens, from its saved views and
// period start and the clock. A period start ahead of the clock starts the
// period afresh, so no wait is longer than one period.
TEST_F(ShopTest, TheCounterAtSetUpFollowsTheSavedPeriodAndTheClock) {
    struct Case {
        const char* name;
        int views;
        long long start, now;  // seconds from 12:00:00
        const char* shows;
        bool waits;
        long long storedStart;  // after the set-up
    };
    const Case cases[] = {
        {"three views, an hour later", 0, 0, kHour, "04:59:59", true, 0},
        {"three views, over six hours after the first", 0, 0, kPeriod + 1, "3", false, 0},
        {"two views, within the period", 1, 0, kHour, "1", false, 0},
        {"two views, after the period", 1, 0, kPeriod, "3", false, 0},
        {"the clock set back an hour two hours in: an hour longer", 0, 0, 2 * kHour - kHour,
         "04:59:59", true, 0},
        {"the clock set back before the start", 0, 0, -kHour, "05:59:59", true, -kHour},
        {"a start stored ten years ahead", 0, 10 * 365 * 24 * kHour, 0, "05:59:59", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveCounter("AdsCoins", c.views, t0plus(c.start));
        clock->set(t0plus(c.now));
        reopenMenu();
        openShop();
        EXPECT_EQ(counterText(kCoins), c.shows);
        EXPECT_EQ(waiting(kCoins), c.waits);
        EXPECT_EQ(offer(kCoins).interactable(), !c.waits);
        EXPECT_EQ(vastyn::Utils::GetDateTime("AdsCoins", {}), t0plus(c.storedStart));
        EXPECT_EQ(counterText(kDetails), "3") << "the other offer has its own counter";
    }
}

// The countdown's end refills the counter and makes the offer pressable.
TEST_F(ShopTest, TheCountdownEndsInAFullCounter) {
    saveCounter("AdsCoins", 0, t0plus(-(kPeriod - 3)));
    reopenMenu();
    openShop();
    EXPECT_EQ(counterText(kCoins), "00:00:02");
    h.seconds(1.0);
    EXPECT_EQ(counterText(kCoins), "00:00:01");
    h.seconds(1.0);
    EXPECT_EQ(counterText(kCoins), "00:00:00");
    h.seconds(1.05);
    EXPECT_EQ(counterText(kCoins), "3");
    EXPECT_FALSE(waiting(kCoins));
    EXPECT_TRUE(shown(std::string(kCoins) + "/FieldActive"));
    EXPECT_TRUE(offer(kCoins).interactable());
}

TEST(CounterAds, TheCountdownTextShowsHoursMinutesAndSeconds) {
    EXPECT_EQ(vastyn::CounterAds::formatLeft(0), "00:00:00");
    EXPECT_EQ(vastyn::CounterAds::formatLeft(59), "00:00:59");
    EXPECT_EQ(vastyn::CounterAds::formatLeft(61), "00:01:01");
    EXPECT_EQ(vastyn::CounterAds::formatLeft(3600), "01:00:00");
    EXPECT_EQ(vastyn::CounterAds::formatLeft(21599), "05:59:59");
}

}  // namespace
}  // namespace vtest
