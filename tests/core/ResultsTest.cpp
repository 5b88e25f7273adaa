/*
 * Follows the reward arithmetic of the results screen from the first star to the saved game,
 * including the doubling by advertisement. Each star adds its reward and multiplies the running
 * total by 1.5, the headshot coins do the same last, and fractions are dropped at each step. The
 * tests note each change of the totals while frames pass, then compare the screen, the GameData
 * statics after reload() and what the scripted ad service was asked to do. Rewards reach GameData
 * only near the end of the sequence, so grants are checked after it has run out.
 */
#include <optional>

#include "ResultsFixture.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

// What the screen showed on its way: its coin and detail totals each time
// they changed, and where the level bar stood when its first phase ended
// (the experience counting on past the run's `full` experience).
struct Trace {
    std::vector<int> coins, details;
    // Stays empty when the experience never counts past full, as when there is none to grant.
    std::optional<float> fillAfterPhaseOne;
    int levelUpsInPhaseOne = -1;
};

class ResultsRun : public ResultsTest {
protected:
    // Runs the open screen to its end and notes what changed on the way. Totals start from 0 here,
    // so a run that earns nothing leaves its list empty. The frame limit stops a stuck sequence,
    // which the final check then reports.
    Trace record(int full) {
        Trace t;
        int coins = 0, details = 0;
        for (int n = 0; n < 5000 && !reached(Step::Done); ++n) {
            h.frame();
            const auto& r = results();
            if (r.countCoins() != coins) t.coins.push_back(coins = r.countCoins());
            if (r.countDetails() != details) t.details.push_back(details = r.countDetails());
            // The experience text passing full is the first visible sign of phase two. The bar has
            // not yet moved on at that point, so its fill is still where phase one ended.
            if (!t.fillAfterPhaseOne && r.step() == Step::LevelBar &&
                std::stoi(text("MainCanvas/Experience/Value")) > full) {
                t.fillAfterPhaseOne = fill();
                t.levelUpsInPhaseOne = plays("results_level_up");
            }
        }
        EXPECT_TRUE(reached(Step::Done));
        return t;
    }
};

TEST_F(ResultsRun, TheWorkedExampleGrowsByHalfAgainAtEveryStepAndIsGrantedOnceAtTheEnd) {
    example();
    FakeAds& ads = installAds(true);
    open();
    bool grantedEarly = false;
    Trace t;
    int coins = 0, details = 0;
    for (int n = 0; n < 5000 && !reached(Step::Done); ++n) {
        h.frame();
        if (results().countCoins() != coins) t.coins.push_back(coins = results().countCoins());
        if (results().countDetails() != details)
            t.details.push_back(details = results().countDetails());
        // Looked at on every frame before the granting step, because a check at the end could not
        // tell an early grant from a timely one.
        if (!reached(Step::Granting) && (GameData::countCoins || GameData::countDetails))
            grantedEarly = true;
    }
    ASSERT_TRUE(reached(Step::Done));
    // Stars are worth 10 coins and the three headshots 15: 10 x 1.5 = 15, (15 + 10) x 1.5 = 37,
    // (37 + 10) x 1.5 = 70, (70 + 15) x 1.5 = 127, each rounded down.
    EXPECT_EQ(t.coins, (std::vector<int>{15, 37, 70, 127}));
    // Two details a star: 2 x 1.5 = 3, (3 + 2) x 1.5 = 7, (7 + 2) x 1.5 = 13. There is no fourth
    // entry because headshots bring no details.
    EXPECT_EQ(t.details, (std::vector<int>{3, 7, 13}));
    EXPECT_FALSE(grantedEarly) << "rewards are granted only at the end of the sequence";
    EXPECT_EQ(text("MainCanvas/RewardPanel/Coins"), "127");
    EXPECT_EQ(text("MainCanvas/RewardPanel/Details"), "13");
    EXPECT_EQ(text("MainCanvas/HeadshotReward/Value"), "+15");
    for (int i = 0; i < 3; ++i) {
        const std::string slot = "MainCanvas/Stars/Slot" + std::to_string(i);
        EXPECT_TRUE(shown(slot + "/Star"));
        EXPECT_FALSE(shown(slot + "/StarField"));
        // The slots show the plain reward of a star, before the increase by half.
        EXPECT_EQ(text(slot + "/Reward/Coins"), "+10");
        EXPECT_EQ(text(slot + "/Reward/Details"), "+2");
    }

    // From here the values are those that come back after a reload, not merely the ones left in
    // memory.
    reload();
    EXPECT_EQ(GameData::countCoins, 127);
    EXPECT_EQ(GameData::countDetails, 13);
    EXPECT_EQ(GameData::countKill, 20);
    EXPECT_EQ(GameData::countHeadshot, 3);
    EXPECT_EQ(GameData::nextLevel, 1);
    const GameData::LevelsInfo& record = GameData::GetLevelInfo(0);
    EXPECT_EQ(record.countStars, 3);
    EXPECT_EQ(record.headshots, 3);
    EXPECT_EQ(record.time, 95.0f);
    EXPECT_TRUE(record.isFirstGame) << "the record keeps its first-game flag";

    // The doubling: an advertisement watched to the end grants the totals again, once.
    EXPECT_TRUE(button("MainCanvas/X2").interactable());
    tap("MainCanvas/X2");
    EXPECT_EQ(ads.shows, 1);
    ads.complete(eng::AdsCompletionState::Completed);
    EXPECT_TRUE(results().x2Done());
    // The whole total is added once more, 127 + 127, and at once; the panel's figures catch up
    // later.
    EXPECT_EQ(GameData::countCoins, 254);
    EXPECT_EQ(GameData::countDetails, 26);
    EXPECT_FALSE(button("MainCanvas/X2").interactable());
    EXPECT_EQ(ads.removes, 1);
    EXPECT_EQ(ads.loads, 1);
    ads.complete(eng::AdsCompletionState::Completed);
    // A direct call, since the disabled button would not pass a tap on.
    results().X2();
    EXPECT_EQ(GameData::countCoins, 254) << "a duplicate completion changes nothing";
    EXPECT_EQ(GameData::countDetails, 26);
    EXPECT_EQ(ads.removes, 1);
    EXPECT_EQ(ads.loads, 1);
    // The panel counts up to the doubled totals, so its text is read only after that has had time
    // to finish.
    h.seconds(0.9);
    EXPECT_EQ(text("MainCanvas/RewardPanel/Coins"), "254");
    EXPECT_EQ(text("MainCanvas/RewardPanel/Details"), "26");
    reload();
    EXPECT_EQ(GameData::countCoins, 254);
    EXPECT_EQ(GameData::countDetails, 26);
}

TEST_F(ResultsRun, TheEdgeCasesOfStarsRewardsLevelsRecordsAndExperience) {
    // One row sets up a run and lists what it must lead to. Rows are filled by position and many
    // neighbouring fields are plain ints, so a swapped pair compiles without complaint: keep the
    // order when adding a field.
    struct Case {
        const char* name;
        bool victory;
        int oldStars, headshots;
        float time;
        int experiance, killExperience, numberLevel, nextLevel, heroLevel, heroExperience;
        // Expected.
        int starsNew;
        // The successive totals as record() collects them, not the separate rewards; an empty list
        // means that nothing was earned.
        std::vector<int> coins, details;
        int nextLevelAfter, recordStars, heroLevelAfter, heroExperienceAfter;
        std::string experienceShown;
        // The experience after the win's half but before the grant's: 100 gives 150 after a
        // victory, while a defeat's 1400 stays 1400. At 0 the bar is shown but has no first phase
        // to check.
        int full;  // the experience the bar shows first (no bar: -1)
        int levelUpsInPhaseOne;
        float fillAfterPhaseOne, fillEnd;
    };
    const float n = -1;  // not looked at
    // The level's own experience counts only for a victory with no old stars; otherwise only the
    // kills' does. So a first win with 100 and 300 has 400, shows 600 and grants 900, whereas a
    // win over one old star with no kill experience grants 0. Levels 1, 2 and 3 need 600, 1200 and
    // 1800.
    const Case cases[] = {
        // Headshot coins only: trunc(15 x 1.5); experience trunc(1.5 x trunc(1.5 x 100)).
        {"replay after three stars",
         true,
         3,
         3,
         95,
         100,
         100,
         0,
         1,
         1,
         0,  //
         3,
         {22},
         {},
         1,
         3,
         1,
         225,
         "225",
         150,
         0,
         150.0f / 600,
         225.0f / 600},
        {"first win, time goal only",
         true,
         0,
         0,
         95,
         100,
         0,
         0,
         0,
         1,
         0,  //
         2,
         {15, 37, 55},
         {3, 7},
         1,
         2,
         1,
         225,
         "225",
         150,
         0,
         150.0f / 600,
         225.0f / 600},
        {"old one star, both goals",
         true,
         1,
         3,
         95,
         100,
         0,
         0,
         1,
         1,
         0,  //
         3,
         {15, 37, 78},
         {3, 7},
         1,
         3,
         1,
         0,
         "0",
         0,
         0,
         n,
         0},
        {"a win below the furthest open level",
         true,
         0,
         0,
         500,
         100,
         0,
         1,
         3,
         1,
         0,  //
         1,
         {15, 22},
         {3},
         3,
         1,
         1,
         225,
         "225",
         150,
         0,
         150.0f / 600,
         225.0f / 600},
        {"a win on the furthest open level",
         true,
         0,
         0,
         500,
         100,
         0,
         3,
         3,
         1,
         0,  //
         1,
         {15, 22},
         {3},
         4,
         1,
         1,
         225,
         "225",
         150,
         0,
         150.0f / 600,
         225.0f / 600},
        {"a defeat with no kill experience",
         false,
         1,
         3,
         95,
         100,
         0,
         0,
         1,
         1,
         0,  //
         1,
         {22},
         {},
         1,
         1,
         1,
         0,
         "0",
         -1,
         0,
         n,
         n},
        {"a victory levelling up in phase one",
         true,
         0,
         0,
         500,
         100,
         300,
         0,
         0,
         1,
         0,  //
         1,
         {15, 22},
         {3},
         1,
         1,
         2,
         300,
         "900",
         600,
         1,
         0.0f,
         300.0f / 1200},
        {"a defeat levelling up twice in phase one",
         false,
         0,
         0,
         500,
         150,
         1400,
         0,
         0,
         1,
         500,  //
         0,
         {},
         {},
         0,
         0,
         3,
         800,
         "2100",
         1400,
         2,
         100.0f / 1800,
         800.0f / 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills in a whole run first, so this has to come before the row's own values are put over
        // it.
        example();
        vastyn::DataEndGame& d = end();
        d.victory = c.victory;
        d.headshots = c.headshots;
        d.time = c.time;
        d.experiance = c.experiance;
        d.experiancePerKilling = c.killExperience;
        d.numberLevel = c.numberLevel;
        GameData::nextLevel = c.nextLevel;
        GameData::levelVastyn = c.heroLevel;
        GameData::experience = c.heroExperience;
        // Grants add to what the hero holds, so the totals of the previous row have to be cleared.
        GameData::countCoins = GameData::countDetails = 0;
        // 9 headshots and 77.5 s match no row's run, so the saved record shows plainly whether
        // this run replaced them.
        GameData::SetLevelInfo(c.numberLevel, c.oldStars, 9, 77.5f);
        open();
        const Trace t = record(c.full);

        EXPECT_EQ(results().starsOld(), c.oldStars);
        EXPECT_EQ(results().starsNew(), c.starsNew);
        EXPECT_EQ(t.coins, c.coins);
        EXPECT_EQ(t.details, c.details);
        EXPECT_EQ(text("MainCanvas/Experience/Value"), c.experienceShown);
        EXPECT_EQ(shown("MainCanvas/Experience/Marker"), c.victory);
        // The bar is missing only in the defeat that brings no experience.
        EXPECT_EQ(shown("MainCanvas/LevelBar"), c.full >= 0);
        // With nothing to count, the experience never passes full and no first phase is recorded.
        if (c.full > 0) {
            ASSERT_TRUE(t.fillAfterPhaseOne);
            EXPECT_FLOAT_EQ(*t.fillAfterPhaseOne, c.fillAfterPhaseOne);
            EXPECT_EQ(t.levelUpsInPhaseOne, c.levelUpsInPhaseOne);
        }
        if (c.full >= 0) {
            EXPECT_FLOAT_EQ(fill(), c.fillEnd);
            EXPECT_EQ(text("MainCanvas/LevelBar/Value"), std::to_string(c.heroLevelAfter))
                << "the bar ends where the grant leaves the hero";
        }

        reload();
        EXPECT_EQ(GameData::countCoins, c.coins.empty() ? 0 : c.coins.back());
        EXPECT_EQ(GameData::countDetails, c.details.empty() ? 0 : c.details.back());
        // Only a win on the furthest open level opens another: winning level 3 with 3 open gives
        // 4, while winning level 1 leaves it at 3.
        EXPECT_EQ(GameData::nextLevel, c.nextLevelAfter);
        EXPECT_EQ(GameData::levelVastyn, c.heroLevelAfter);
        EXPECT_EQ(GameData::experience, c.heroExperienceAfter);
        const GameData::LevelsInfo& record = GameData::GetLevelInfo(c.numberLevel);
        EXPECT_EQ(record.countStars, c.recordStars);
        EXPECT_EQ(record.headshots, c.victory ? c.headshots : 9) << "the latest victory's";
        EXPECT_EQ(record.time, c.victory ? c.time : 77.5f);
        // The level-up sounds are counted from the log, so those of this row must not carry over
        // into the next.
        sound().clearLog();
    }
}

// The doubling after a defeat doubles what the defeat gave: coins only.
TEST_F(ResultsRun, ADefeatsDoublingDoublesCoinsOnly) {
    example();
    end().victory = false;
    FakeAds& ads = installAds(true);
    open();
    runOut();
    // No stars are rewarded after a defeat, so the three headshots' 15 coins alone grow by half:
    // 22.5, rounded down to 22.
    EXPECT_EQ(GameData::countCoins, 22);
    tap("MainCanvas/X2");
    ads.complete(eng::AdsCompletionState::Completed);
    EXPECT_EQ(GameData::countCoins, 44);
    EXPECT_EQ(GameData::countDetails, 0);
    EXPECT_EQ(results().countDetails(), 0);
}

// Mended: a completion reported twice would add the doubled totals again.
TEST_F(ResultsRun, OnlyAShowOfTheRewardedPlacementWatchedToTheEndDoublesAndOnlyOnce) {
    example();
    FakeAds& ads = installAds(true);
    open();
    runOut();
    tap("MainCanvas/X2");
    ASSERT_EQ(ads.shows, 1);
    EXPECT_FALSE(button("MainCanvas/X2").interactable()) << "a show disables the offer";
    // The listener is kept so that the callbacks can be sent by hand, in any order, after the show
    // has begun.
    eng::AdsShowListener* offer = ads.listener;
    offer->onShowStarted("Android_Rewarded");
    offer->onShowClicked("Android_Rewarded");
    offer->onShowFailed("Android_Rewarded", "NOT_READY", "no fill");
    ads.complete(eng::AdsCompletionState::Skipped);
    ads.complete(eng::AdsCompletionState::Unknown);
    // Watched to the end, but for another placement, so it must not count as the offer being
    // fulfilled.
    ads.complete(eng::AdsCompletionState::Completed, "Android_Interstitial");
    EXPECT_FALSE(results().x2Done());
    EXPECT_EQ(GameData::countCoins, 127);
    EXPECT_EQ(ads.removes, 0) << "a skipped or failed advertisement leaves the button registered";
    EXPECT_EQ(ads.loads, 0);
    EXPECT_EQ(ads.buttons.size(), 1u);

    // Three completions in a row must add 127 once; adding them each time would give 508.
    for (int i = 0; i < 3; ++i) ads.complete(eng::AdsCompletionState::Completed);
    EXPECT_EQ(GameData::countCoins, 254);
    EXPECT_EQ(GameData::countDetails, 26);
    EXPECT_EQ(results().countCoins(), 254);
    EXPECT_EQ(ads.removes, 1);
    EXPECT_EQ(ads.loads, 1);
    EXPECT_TRUE(ads.buttons.empty());
}

TEST_F(ResultsRun, WithoutAnAdManagerTheDoublingButtonShowsButCannotBePressed) {
    example();
    open();
    runOut();
    EXPECT_TRUE(shown("MainCanvas/X2"));
    EXPECT_FALSE(button("MainCanvas/X2").interactable());
    // A tap on the disabled button has to leave both the offer and the granted coins as they were.
    tap("MainCanvas/X2");
    EXPECT_FALSE(results().x2Done());
    EXPECT_EQ(GameData::countCoins, 127);
    EXPECT_EQ(at("EndGame").getComponent<vastyn::X2>()->adsManager(), nullptr);
}

// Mended: results opened before the menu filled the saved level list (only
// --scene 1 gets there) read a record that was not there.
TEST_F(ResultsRun, AResultsScreenBeforeAnySavedLevelRecordAppendsThemFirst) {
    // Starts with no records at all, so the results must create them before reading the old stars.
    GameData::levelsInfo = {};
    example();
    end().numberLevel = 4;
    open();
    h.frame();
    // Level 4 needs records 0 to 4, hence five, and they must exist by the first frame.
    EXPECT_EQ(GameData::levelsInfo.count(), 5);
    runOut();
    reload();
    ASSERT_EQ(GameData::levelsInfo.count(), 5);
    EXPECT_EQ(GameData::GetLevelInfo(4).countStars, 3);
    // The records put in to fill the gap stay without stars; only the level that was won gets its
    // three.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GameData::GetLevelInfo(i).countStars, 0);
    EXPECT_EQ(GameData::nextLevel, 0) << "a level beyond the furthest open one opens nothing";
}

}  // namespace
}  // namespace vtest
