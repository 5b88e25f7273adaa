/*
 * Starts levels from the menu's play button or by a direct call, and checks what the level scene
 * is left with: the shown level's numbers and music, the wish for slides and the saved progress.
 * Level numbers in the code count from 0, so 6 is level 7. The data is ready right after a press,
 * while the scene changes only after a fade, which is why some tests go on with runUntil().
 */
#include "MenuFixture.hpp"
#include "house/LevelList.hpp"
#include "menu/MenuLevelsManager.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

TEST_F(MenuTest, PlayHandsTheShownLevelsEntryOver) {
    std::vector<std::string> errors;
    // Loaded separately from the content directory to give the expected values. Errors end the
    // test before the list is indexed with 4 and 7.
    const auto levels = vastyn::LevelList::load(VASTYN_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty());
    for (int n : {4, 7}) {
        SCOPED_TRACE("level " + std::to_string(n));
        h->loadSceneNow(vastyn::kMenuScene);
        GameData::nextLevel = 9;
        openMenu();
        // Wrong values on purpose: a field the hand-over skipped could otherwise match by chance
        // or from the turn before. The 3.5 below does the same for the coefficient, which must
        // become 1.
        end().numberLevel = end().rewardCoins = end().rewardDetails = end().goalHeadshots = -1;
        end().rewardCoinsOfHeadshots = end().experiance = -1;
        end().goalTime = -1;
        end().coefRewardCoinsOfHeadshots = 3.5f;
        selection().ShowLevel(n, false);
        tap("Main_Canvas/MainMenu/PlayLevel");
        const auto& want = levels.levels[static_cast<size_t>(n)];
        EXPECT_EQ(end().numberLevel, n);
        EXPECT_EQ(end().rewardCoinsOfHeadshots, want.rewardCoinsOfHeadshot);
        EXPECT_EQ(end().rewardCoins, want.rewardCoinsOfStair);
        EXPECT_EQ(end().rewardDetails, want.rewardDetailsOfStair);
        EXPECT_EQ(end().goalHeadshots, want.goalHeadshots);
        EXPECT_EQ(end().goalTime, static_cast<float>(want.goalTime));
        EXPECT_EQ(end().experiance, want.experience);
        EXPECT_EQ(end().coefRewardCoinsOfHeadshots, 1.0f) << "exactly 1 on every start";
        ASSERT_TRUE(data().clipMusic);
        EXPECT_EQ(data().clipMusic->name(), want.music);
        EXPECT_FALSE(data().tutorial) << "this level has no slides";
    }
}

TEST_F(MenuTest, OnlyATutorialLevelsFirstStartAsksForTheSlidesAndWritesOnce) {
    struct Start {
        bool tutorial;
        int progressWrites;
    };
    for (Start want : {Start{true, 1}, Start{false, 0}}) {
        SCOPED_TRACE(want.tutorial ? "first start" : "second start");
        h->loadSceneNow(vastyn::kMenuScene);
        openMenu();
        // Cleared after the menu has opened, so that the count covers the press alone.
        writes.clear();
        tap("Main_Canvas/MainMenu/PlayLevel");
        EXPECT_EQ(data().tutorial, want.tutorial);
        EXPECT_FALSE(GameData::levelsInfo[0]->isFirstGame) << "false from the first start on";
        EXPECT_EQ(writes["GameData.dat"], want.progressWrites);
        // Started, never finished: the flag is saved at the press.
        GameData::resetState();
        // The state in memory is gone and the same directory is used again, so the second turn
        // knows of the first start just by what was saved.
        GameData::useDataDirectory(stack.data.path());
        countWrites();
    }
}

TEST_F(MenuTest, ASecondPressWhileStartingGivesOneEventOneFadeAndOneLoad) {
    openMenu();
    int events = 0;
    play().eventPlayLevel.subscribe([&] { ++events; });
    tap("Main_Canvas/MainMenu/PlayLevel");
    const bool tutorial = data().tutorial;
    h.seconds(0.5);
    const float volume = sounds().audioSourceMusic()->volume();
    tap("Main_Canvas/MainMenu/PlayLevel");  // the fader covers it: the press goes nowhere
    // The direct call gets past the fader, so the method has to refuse a second start by itself.
    play().PlaySelectLevel();               // Enter pressed twice, say
    h.frame();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(data().tutorial, tutorial) << "a second event would clear the flag";
    EXPECT_EQ(plays("level_start"), 1);
    EXPECT_LE(sounds().audioSourceMusic()->volume(), volume) << "the music goes on fading";
    int loads = 0;
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 60));
    // A second load would replace this object, so a different pointer in the next 120 frames gives
    // it away.
    eng::GameObject* game = e().find("_Game");
    for (int i = 0; i < 120; ++i) {
        h.frame();
        if (e().find("_Game") != game) ++loads;
    }
    EXPECT_EQ(loads, 0) << "the level loads once";
}

TEST_F(MenuTest, StartingFromTheCommandLineGoesThroughPlayLockedLevelsToo) {
    std::string why;
    ASSERT_TRUE(vastyn::startLevel(e(), 6, why)) << why;
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 300));
    EXPECT_EQ(end().numberLevel, 6) << "level 7 is locked on a fresh game, and still starts";
    EXPECT_FALSE(GameData::levelsInfo[6]->isFirstGame);

    // Level 1's first start from the command line shows its slides, unless told not to.
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "with the slides" : "--no-tutorial");
        h->loadSceneNow(vastyn::kMenuScene);
        h.frame();
        // Set by hand in both turns, since a start without slides clears the flag as well and
        // would leave the next turn no first start.
        GameData::levelsInfo[0]->isFirstGame = true;
        ASSERT_TRUE(vastyn::startLevel(e(), 0, why, tutorial)) << why;
        ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 300));
        EXPECT_EQ(data().tutorial, tutorial);
        EXPECT_FALSE(GameData::levelsInfo[0]->isFirstGame);
    }
}

}  // namespace
}  // namespace vtest
