/*
 * Drives the results screen from opening to leaving with taps, keys and controller buttons, and
 * checks what the player sees and hears and what is saved. Except in the last test, example() sets
 * up a run, the test overrides what it needs, open() shows the screen, and runTo() or runOut()
 * moves frames on until a step is reached. Overrides therefore come before open(). GameData and
 * the sound play counts outlive one screen, so a second pass within a test carries on from the
 * first. The last test plays a real level instead and compares the save on disk with the screen.
 */
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "ResultsFixture.hpp"
#include "menu/LevelSelection.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

class ResultsFlow : public ResultsTest {
protected:
    // Null when nothing holds the focus, which the controller test relies on for a doubling that
    // cannot be pressed.
    eng::GameObject* focused() { return stack.focus->focused(); }
    // Press and release each get a frame of their own, so the screen sees the button go down and
    // come up as separate events.
    void pressButton(eng::GamepadButton b) {
        stack.input->injectGamepadButton(b, true);
        h.frame();
        stack.input->injectGamepadButton(b, false);
        h.frame();
    }
};

TEST_F(ResultsFlow,
       NothingTakesAPressBeforeTheButtonsThenMainMenuComesThreeSecondsAfterTheDoubling) {
    example();
    open();
    // Two seconds in, the sequence is still running and the buttons step lies ahead, so each press
    // below must be ignored.
    h.seconds(2);
    for (const char* b : {"MainCanvas/MainMenu", "MainCanvas/Repeat", "MainCanvas/X2"}) tap(b);
    pressKey(eng::Key::Escape);
    pressKey(eng::Key::Return);
    pressButton(eng::GamepadButton::B);
    EXPECT_EQ(plays("ui_click"), 0);
    EXPECT_FALSE(shown("MainCanvas/LoadScreen")) << "no fade to leave";

    runTo(Step::Buttons);
    EXPECT_TRUE(shown("MainCanvas/X2"));
    EXPECT_FALSE(shown("MainCanvas/MainMenu"));
    // The clock is read on the frame the doubling button is found shown, and the wait for main
    // menu is measured from there.
    const double doubling = e().time().time();
    ASSERT_TRUE(h.runUntil([&] { return shown("MainCanvas/MainMenu"); }, 400));
    // Both moments are noticed only at frame ends, so the measured gap may be off by one frame;
    // the 1e-9 absorbs rounding.
    EXPECT_NEAR(e().time().time() - doubling, vastyn::EndGameController::kDoubleLead,
                h.frameDelta() + 1e-9);
    EXPECT_FALSE(shown("MainCanvas/Repeat")) << "repeat follows a defeat only";

    h.seconds(0.35);
    tap("MainCanvas/MainMenu");
    EXPECT_EQ(plays("ui_click"), 1);
    EXPECT_TRUE(shown("MainCanvas/LoadScreen")) << "the screen fades to black";
    // Mended: further presses of either button clicked, faded and loaded again.
    tap("MainCanvas/MainMenu");
    // Calling Repeat() directly goes past its hidden button, so this checks that the controller
    // itself refuses a second exit once one has begun.
    results().Repeat();
    pressKey(eng::Key::Escape);
    EXPECT_EQ(plays("ui_click"), 1);
    // Still short of the one second between press and load, so the results scene must be the
    // active one.
    h.seconds(0.85);
    EXPECT_EQ(scene(), vastyn::kResultsScene);
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kMenuScene; }, 8))
        << "the menu 1 s after the press";
    // The object's address serves as a mark of this particular menu load: loading the menu again
    // would replace the object.
    eng::GameObject* launch = e().find("_Launch");
    // Longer than the one-second delay, so a load queued by one of the extra presses would have
    // happened by now.
    h.seconds(1.5);
    EXPECT_EQ(e().find("_Launch"), launch) << "the menu loads once";
}

// The repeat loads build index numberLevel + 2, past the scene list for every
// level: the engine resolves it to the level scene, which reads its level.
TEST_F(ResultsFlow, RepeatOfTheLastLevelOpensTheLevelSceneOnThatLevel) {
    example();
    // A defeat is needed because the repeat button is not shown after a victory.
    end().victory = false;
    // Levels count from 0, so 9 is the tenth, and the repeat asks for build index 9 + 2 = 11.
    end().numberLevel = 9;
    data().tutorial = false;
    open();
    runOut();
    EXPECT_TRUE(shown("MainCanvas/Repeat"));
    h.seconds(0.35);
    tap("MainCanvas/Repeat");
    EXPECT_EQ(plays("ui_click"), 1);
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 80));
    EXPECT_EQ(e().activeScene().name(), "_Scene_Game");
    // The level number has to survive the scene change, since the level scene reads it to know
    // which level to build.
    EXPECT_EQ(end().numberLevel, 9);
    EXPECT_NE(e().find("LevelData"), nullptr);
}

TEST_F(ResultsFlow, KeysAndAControllerFollowTheButtonsAsTheyAppearAndBackPressesMainMenuOnceShown) {
    {
        SCOPED_TRACE("a defeat with an advertisement ready");
        example();
        end().victory = false;
        installAds(true);
        open();
        runTo(Step::Buttons);
        // One more frame after the step is reached gives the focus time to move to the button that
        // has just appeared.
        h.frame();
        EXPECT_EQ(focused(), &at("MainCanvas/X2")) << "the doubling first, while it can be pressed";
        pressKey(eng::Key::Escape);
        pressButton(eng::GamepadButton::B);
        EXPECT_EQ(plays("ui_click"), 0) << "back does nothing before main menu is shown";
        runOut();
        h.frame();
        EXPECT_EQ(focused(), &at("MainCanvas/Repeat"));
        // Repeat holds the focus here, yet B must lead to the menu: back acts on main menu
        // whichever button is focused.
        pressButton(eng::GamepadButton::B);
        EXPECT_EQ(plays("ui_click"), 1);
        ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kMenuScene; }, 80));
    }
    {
        SCOPED_TRACE("a victory without an ad manager");
        // The ad manager from the first block is still present after the menu has loaded, so it
        // has to go before the results open again.
        e().destroy(at("AdsManager"));
        h.frame();
        example();
        open();
        runTo(Step::Buttons);
        h.frame();
        EXPECT_EQ(focused(), nullptr) << "a doubling that cannot be pressed takes no focus";
        runOut();
        h.frame();
        EXPECT_EQ(focused(), &at("MainCanvas/MainMenu"));
        pressKey(eng::Key::Return);
        // The count runs on from the first block: one click there and one here.
        EXPECT_EQ(plays("ui_click"), 2);
        ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kMenuScene; }, 80));
    }
}

TEST_F(ResultsFlow, TheCountingLoopPlaysOnlyWhileNumbersCountAtTheEffectsVolume) {
    sounds().SetValueVolumeGeneral(0.6f);
    example();
    open();
    std::set<Step> looped;
    // The frame limit keeps a sequence that never finishes from hanging the test.
    for (int n = 0; n < 5000 && !reached(Step::Done); ++n) {
        h.frame();
        if (!looping()) continue;
        // The step is noted only on frames where the loop sounds, so the set ends up holding
        // exactly the steps that count numbers; a step that loops wrongly shows up as an extra
        // member.
        looped.insert(results().step());
        ASSERT_EQ(sound().volumeOf("results_count_loop"), 0.6f);
    }
    EXPECT_EQ(looped, (std::set<Step>{Step::Kills, Step::Headshots, Step::HeadshotCoins,
                                      Step::Experience, Step::LevelBar}));
    EXPECT_FALSE(looping());
    for (const char* clip : {"results_victory", "results_level_up"})
        EXPECT_EQ(plays(clip), 1) << clip;
    // The example run earns three new stars, and each plays the sound once.
    EXPECT_EQ(plays("results_star"), 3);
}

// At frames far longer than 60 a second every step still lands exactly on its
// value, a count never runs past its total and no appearance dips below its size.
TEST_F(ResultsFlow, EveryEffectEndsExactlyOnItsTarget) {
    // At 0.07 s no effect's length is a whole number of frames, so each last frame overshoots and
    // the value has to be clamped to its target.
    h.setFrameDelta(0.07);
    example();
    end().victory = false;
    end().kills = 20;
    end().experiancePerKilling = 1400;
    GameData::levelVastyn = 1;
    GameData::experience = 500;
    open();
    auto& header = *at("MainCanvas/DefeatPanel/Header/Label").getComponent<eng::Text>();
    eng::GameObject& icon = at("MainCanvas/Kills/Icon");
    // The starting values lie outside the expected range, so an effect that never ran cannot pass:
    // smallest starts above 1, largest below it, and alpha at -1.
    float lastAlpha = -1, lastScale = 0, smallest = 10, largest = 0;
    int highestKills = 0, alphaFrames = 0, scaleFrames = 0;
    for (int n = 0; n < 2000 && !reached(Step::Done); ++n) {
        h.frame();
        if (shown("MainCanvas/DefeatPanel") && header.color().a < 1) ++alphaFrames;
        if (shown("MainCanvas/DefeatPanel")) lastAlpha = header.color().a;
        if (shown("MainCanvas/Kills")) {
            const float s = icon.transform().localScale().x;
            smallest = std::min(smallest, s);
            largest = std::max(largest, s);
            // Only frames away from the resting size count: 0.3 / 0.07 is about 4.3, hence at most
            // 5.
            if (s != 1) ++scaleFrames;
            lastScale = s;
            // Keeping the maximum catches a count that runs past 20 and then comes back, which the
            // final text alone would miss.
            highestKills = std::max(highestKills, std::stoi(text("MainCanvas/Kills/Value")));
        }
    }
    EXPECT_EQ(lastAlpha, 1.0f);
    EXPECT_LE(alphaFrames, 12) << "0.8 s at 0.07 s a frame";
    EXPECT_EQ(largest, vastyn::EndGameController::kAppearanceScale);
    EXPECT_EQ(smallest, 1.0f);
    EXPECT_EQ(lastScale, 1.0f);
    EXPECT_LE(scaleFrames, 5) << "0.3 s at 0.07 s a frame";
    EXPECT_EQ(highestKills, 20);
    EXPECT_EQ(text("MainCanvas/Kills/Value"), "20");
    // The grant is 1.5 x 1400 = 2100, so the hero has 500 + 2100 = 2600. Level 1 takes 600 and
    // level 2 takes 1200, which leaves 800 of the 1800 that level 3 needs.
    EXPECT_EQ(fill(), 800.0f / 1800);
    EXPECT_EQ(text("MainCanvas/Experience/Value"), "2100");
}

// Mended: a level bar over a level that needs nothing divided by zero.
TEST_F(ResultsFlow, ABarOverALevelThatNeedsNothingShowsEmptyAndEndsWhereTheGrantDoes) {
    vastyn::VastynLevel::experiencePerLevel = 1;  // level 1 needs 0, level 2 needs 1
    example();
    GameData::levelVastyn = 1;
    GameData::experience = 0;
    end().victory = false;
    end().experiancePerKilling = 1;
    open();
    runTo(Step::LevelBar);
    EXPECT_EQ(fill(), 0.0f);
    runOut();
    // The bar and level are taken from the screen before reload(), so the checks below set what
    // was drawn against the hero's values after it.
    const float shownFill = fill();
    const std::string shownLevel = text("MainCanvas/LevelBar/Value");
    reload();
    EXPECT_EQ(shownLevel, std::to_string(GameData::levelVastyn));
    EXPECT_FLOAT_EQ(
        shownFill, vastyn::VastynLevel::BarFill(GameData::experience,
                                                vastyn::VastynLevel::NeedExperiencePerNextLevel()));
}

// Runs the save tool on the file and parses what it prints. Standard error is merged into the
// output, so a failing tool's message appears in the test's failure text. The check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value.
nlohmann::json savetoolDump(const std::filesystem::path& file) {
    const std::string command = std::string(SAVETOOL) + " dump '" + file.string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    // Reads to the end of the pipe before pclose() collects the exit status; n bytes are appended
    // each time because buf is not null-terminated.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return nlohmann::json::parse(out);
}

// From a fresh data directory through the menu's play button and a won run
// (no zombies yet: the run is won as it starts) to the menu again.
TEST_F(ResultsFlow, ALevelWonFromAFreshInstallIsSavedAsTheResultsShowIt) {
    enterLevel();
    startRun();
    game().Victary();
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kResultsScene; }, 400));
    runOut();
    // Taken while the results are still open: the controller belongs to that scene and is gone
    // once the menu loads.
    const int coins = results().countCoins(), details = results().countDetails();
    EXPECT_GT(coins, 0);
    EXPECT_GT(details, 0);
    const int stars = results().starsNew();
    EXPECT_GE(stars, 1);

    h.seconds(0.35);
    tap("MainCanvas/MainMenu");
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kMenuScene; }, 80));
    h.frames(2);
    // On disk as the next launch finds it (a scene change leaves every save written).
    const nlohmann::json saved =
        savetoolDump(stack.data.path() / GameData::kGameDataFile).at("value");
    EXPECT_EQ(saved["dataLevelsInfo"]["items"][0]["countStars"], stars);
    EXPECT_EQ(saved["dataCurrentPassedLevel"], 1);
    EXPECT_EQ(saved["dataCoins"], coins);
    EXPECT_EQ(saved["dataDetails"], details);
    EXPECT_EQ(saved["dataCountKill"], end().kills);
    EXPECT_EQ(saved["dataCountHeadshot"], end().headshots);
    // The level's own experience (experiance now holds it with the kills'),
    // once with the win's half and once with the grant's, as SetExperience
    // leaves a new hero.
    int level = 1;
    // Each half is truncated on its own, so the order matters: 100 becomes 150 and then 225, while
    // 5 becomes 7 and then 10, not the 11 that a single multiplication by 2.25 would give.
    int experience = vastyn::EndGameController::Granted(
        static_cast<int>(1.5f * static_cast<float>(end().experiance)));
    // The body is empty because LevelUpStep changes level and experience itself; the loop ends
    // when it returns false or clears more. For example, 900 at level 1 pays the 600 needed and
    // ends as level 2 with 300.
    for (bool more = true; more && vastyn::VastynLevel::LevelUpStep(level, experience, more);) {
    }
    EXPECT_EQ(saved["dataLevelVastyn"], level);
    EXPECT_EQ(saved["dataExperience"], experience);

    EXPECT_EQ(text("Main_Canvas/InfoPanel/Coins/Value"), std::to_string(coins));
    auto& selection = *e().componentAt<vastyn::LevelSelection>("Main_Canvas/MainMenu");
    EXPECT_EQ(selection.selectLevel(), 1) << "the menu opens on the next level";
    selection.ShowLevel(0, false);
    int starsShown = 0;
    // Counts the star objects switched on, passing over entries that have no star object.
    for (const auto& s : selection.stars) starsShown += s.star && s.star->activeSelf();
    EXPECT_EQ(starsShown, stars);
    selection.ShowLevel(1, false);
    EXPECT_FALSE(selection.locked()) << "level 2 is open";
}

}  // namespace
}  // namespace vtest
