/*
 * Checks the level picker of the main page: which level opens first, how the arrows wrap over ten
 * levels, when a level is locked and how its stars are drawn. Tests set GameData first, then let
 * the menu run its first frame, because that frame picks the level to display. The result is read
 * back as a Shown value and compared field by field. The last test follows the level records to
 * disk and back through a second opening.
 */
#include "MenuFixture.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

// What the main page shows of the level it is on.
struct Shown {
    int level;
    // A locked level has a pure black picture and neither a play button nor a description; an open
    // one has the reverse.
    bool black, play, description;
    int starsRow;  // -1: the row is hidden; else how many earned stars show
};

class LevelSelectionTest : public MenuTest {
protected:
    // Takes the level number from LevelSelection and the rest from the scene objects, so a test
    // sees what the player would see.
    Shown shownNow() {
        Shown s{selection().selectLevel(),
                at("Main_Canvas/MainMenu/Frame/Picture").getComponent<eng::Image>()->color() ==
                    eng::Color{0, 0, 0, 1},
                shown("Main_Canvas/MainMenu/PlayLevel"), shown("Main_Canvas/MainMenu/Description"),
                -1};
        if (shown("Main_Canvas/MainMenu/Stars")) {
            s.starsRow = 0;
            // Each of the three slots must show either its star or its empty field. A slot showing
            // both or neither fails here, whatever count the test expects.
            for (int k = 0; k < 3; ++k) {
                const std::string star = "Main_Canvas/MainMenu/Stars/Star" + std::to_string(k);
                const bool earned = shown(star + "/Star");
                EXPECT_NE(earned, shown(star + "/StarField")) << "a star or its empty slot";
                if (earned) ++s.starsRow;
            }
        }
        return s;
    }
    // Compares one field at a time, so a failure names the part of the page that differs.
    void expectShown(const Shown& want) {
        Shown got = shownNow();
        EXPECT_EQ(got.level, want.level);
        EXPECT_EQ(got.black, want.black);
        EXPECT_EQ(got.play, want.play);
        EXPECT_EQ(got.description, want.description);
        EXPECT_EQ(got.starsRow, want.starsRow);
    }
    // The saved list before the menu's first frame, as a later launch finds it.
    static void saveStars(const std::map<int, int>& stars) {
        while (GameData::levelsInfo.count() < 10) GameData::AddLevelInfo();
        // The loop above has filled the list up to index 9, so levels 0 to 9 can be indexed here.
        for (auto [level, count] : stars) GameData::levelsInfo[level]->countStars = count;
    }
};

TEST_F(LevelSelectionTest, AFreshGameShowsLevelOneOpenWithItsTextAndNoStars) {
    h.frame();
    expectShown({0, false, true, true, -1});
    EXPECT_EQ(text("Main_Canvas/MainMenu/Description"),
              "1. The cottage: hold two floors till dawn");
    EXPECT_EQ(plays("ui_click_navigation"), 0) << "the first display is silent";
}

TEST_F(LevelSelectionTest, TheArrowsWrapAroundAndLevelsPastTheFurthestAreDark) {
    openMenu();
    // One step back from level 0 wraps to level 9, which is past the furthest level and therefore
    // dark.
    tap("Main_Canvas/MainMenu/ArrowLeft");
    expectShown({9, true, false, false, -1});
    EXPECT_EQ(plays("ui_click_navigation"), 1);
    tap("Main_Canvas/MainMenu/ArrowRight");
    expectShown({0, false, true, true, -1});
    tap("Main_Canvas/MainMenu/ArrowRight");
    expectShown({1, true, false, false, -1});
    EXPECT_EQ(text("Main_Canvas/MainMenu/Description"), "2. The farmhouse: ladders and a hayloft")
        << "written, though hidden";
}

TEST_F(LevelSelectionTest, FirstDisplayAndLockFollowTheFurthestLevel) {
    struct Case {
        int nextLevel;
        Shown first;
    };
    const Case cases[] = {
        {0, {0, false, true, true, -1}},
        {4, {4, false, true, true, -1}},
        {9, {9, false, true, true, -1}},
        {12, {9, false, true, true, -1}},  // all won: the last, playable
        {-3, {0, false, true, true, -1}},  // a damaged count opens the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nextLevel " + std::to_string(c.nextLevel));
        h->loadSceneNow(vastyn::kMenuScene);
        // Set after the load and before the first frame, which is when the starting level is
        // chosen from it.
        GameData::nextLevel = c.nextLevel;
        h.frame();
        expectShown(c.first);
        EXPECT_FALSE(selection().locked());
        // The level after the first display is dark exactly when it is past the furthest.
        selection().NextLevel();
        const int after = selection().selectLevel();
        // With nextLevel 4 the next level is 5, which is locked. With 9 or 12 the step wraps from
        // 9 to 0, which is open. With -3 the furthest counts as 0, so level 1 is locked.
        EXPECT_EQ(selection().locked(), after > std::max(c.nextLevel, 0)) << "level " << after;
        EXPECT_EQ(shown("Main_Canvas/MainMenu/PlayLevel"), !selection().locked());
    }
}

TEST_F(LevelSelectionTest, TheStarRowShowsTheSavedCount) {
    saveStars({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}});
    // Opens the ten levels, so that no lock interferes with the star counts below.
    GameData::nextLevel = 9;
    h.frame();
    struct Step {
        int level;
        int row;  // -1 hidden
    };
    // A count above 3 only shows the row: the stars stay as the level before left them.
    for (Step step : {Step{0, -1}, {1, 1}, {2, 2}, {3, 3}, {2, 2}, {4, 2}, {0, -1}}) {
        SCOPED_TRACE("level " + std::to_string(step.level));
        selection().ShowLevel(step.level, true);
        EXPECT_EQ(shownNow().starsRow, step.row);
    }
    // A locked level leaves the stars as they were.
    GameData::nextLevel = 1;
    // Level 3 is now locked and has no row of its own: after level 1 it keeps the one star, and
    // after level 0, whose count of 0 hides the row, it stays hidden.
    for (Step step : {Step{1, 1}, {3, 1}, {0, -1}, {3, -1}}) {
        SCOPED_TRACE("level " + std::to_string(step.level) + ", only two open");
        selection().ShowLevel(step.level, true);
        EXPECT_EQ(shownNow().starsRow, step.row);
    }
}

TEST_F(LevelSelectionTest, AFreshDataDirectorySavesTenLevelRecordsBeforeTheFirstDisplay) {
    EXPECT_EQ(GameData::levelsInfo.count(), 0);
    std::vector<int> heard;
    // Subscribed before the first frame, or the event of the first display would be missed.
    selection().eventNewSelectLevel.subscribe([&](int n) { heard.push_back(n); });
    h.frame();
    EXPECT_EQ(heard, std::vector<int>{0}) << "the first display is an event too";
    ASSERT_EQ(GameData::levelsInfo.count(), 10);
    for (const auto& l : GameData::levelsInfo) {
        EXPECT_TRUE(l->isFirstGame);
        EXPECT_EQ(l->countStars, 0);
    }
    EXPECT_EQ(writes["GameData.dat"], 2) << "the level records, then the first bonus";
    // Clears the records in memory and loads again from the same directory, so the ten counted
    // next come from the file.
    GameData::resetState();
    GameData::useDataDirectory(stack.data.path());
    GameData::_LoadGame();
    EXPECT_EQ(GameData::levelsInfo.count(), 10) << "on disk";

    // The next opening finds them all and writes nothing.
    countWrites();
    // Starts the count afresh, so the zero below speaks for this opening alone.
    writes.clear();
    h->loadSceneNow(vastyn::kMenuScene);
    h.frame();
    EXPECT_EQ(writes["GameData.dat"], 0);
}

}  // namespace
}  // namespace vtest
