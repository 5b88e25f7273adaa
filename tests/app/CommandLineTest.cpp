/*
 * Starts the game binary with different options and judges its exit code, its output and the files
 * it leaves behind. The tests cover a start without a display, mistakes in the options or in the
 * files they name, and a results screen opened on given values. Each test keeps its input and save
 * data in a temporary folder, so no run sees the progress of a player or of another test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RunVastyn.hpp"

namespace apptest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Without a display a window cannot open: the game says so at once and
// points to --headless, rather than running on with nothing to show.
TEST(CommandLine, WithoutADisplayTheGameStopsAtOnceAndNamesHeadless) {
    TempDir data;
    // There is no --headless here, so the game has to ask for a window.
    const std::string args = "--frames 5 --data-dir " + quoted(data.path());
    // No X server, no Wayland compositor (nor its default socket), no driver asked for.
    Outcome none =
        vastyn(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    EXPECT_EQ(none.code, 1) << none.out;
    EXPECT_THAT(none.out, HasSubstr("vastyn: no display"));
    EXPECT_THAT(none.out, HasSubstr("--headless runs without one"));
    // SDL's dummy driver opens windows that nobody can see, so a display being absent would not
    // show as a failed window; the game has to notice the driver itself.
    Outcome dummy = vastyn(args, "env SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(dummy.code, 1) << dummy.out;
    EXPECT_THAT(dummy.out, HasSubstr("vastyn: no display: SDL_VIDEODRIVER=dummy shows no window"));
    // Holds for both runs above, as they share the data folder.
    EXPECT_FALSE(std::filesystem::exists(data / "GameData.dat")) << "nothing started";
}

TEST(CommandLine, EachMistakeInTheOptionsIsOneLineSayingWhatIsWrong) {
    TempDir dir;
    // Leaves out the comma after "D". Parsing stops at the string that follows, whose closing
    // quote is the 19th character of the second line.
    std::ofstream(dir / "open.json") << "[{\"t\": 1,\n  \"key\": \"D\" \"down\": true}]";
    std::ofstream(dir / "typo.json") << R"([{"t": 1, "kee": "D", "down": true}])";
    // The fields are known ones; only the level, 12, is out of the range 0 to 9.
    std::ofstream(dir / "won.json") << R"({"victory": true, "numberLevel": 12})";
    std::ofstream(dir / "kils.json") << R"({"kils": 3})";
    std::ofstream(dir / "less.json") << R"({"kills": -3})";
    // Ends in a space so that a case can append its own options directly.
    const std::string headless = "--headless --frames 1 --data-dir " + quoted(dir / "data") + " ";
    struct Case {
        // The whole output, not a part of it. The first case runs without --headless and still
        // expects the option's message, so options are judged before a window is tried.
        std::string args;
        std::string says;
    } cases[] = {
        {"--scene 1 --level 2",
         "vastyn: --level starts its level from the menu; it cannot be combined with --scene 1\n"},
        {headless + "--level 10", "vastyn: there is no level 10; levels run from 0 to 9\n"},
        {headless + "--input " + quoted(dir / "none.json"),
         "vastyn: " + (dir / "none.json").string() +
             ": cannot be read (No such file or directory)\n"},
        {headless + "--input " + quoted(dir / "open.json"),
         "vastyn: " + (dir / "open.json").string() +
             ": not valid JSON (line 2, column 19, after [0].key: syntax error while parsing "
             "object - "
             "unexpected string literal; expected '}')\n"},
        {headless + "--input " + quoted(dir / "typo.json"),
         "vastyn: " + (dir / "typo.json").string() +
             ": entry 0: \"kee\" is not a key of an input event (t, key, down, pointer, phase, x, "
             "y, "
             "button, axis, value, quit)\n"},
        {headless + "--end-game " + quoted(dir / "won.json"),
         "vastyn: --end-game gives the results screen its values; it needs --scene 1\n"},
        {headless + "--scene 1 --end-game " + quoted(dir / "won.json"),
         "vastyn: " + (dir / "won.json").string() +
             ": \"numberLevel\" 12: there is no such level; levels run from 0 to 9\n"},
        {headless + "--scene 1 --end-game " + quoted(dir / "kils.json"),
         "vastyn: " + (dir / "kils.json").string() +
             ": \"kils\" is not a field of the results (numberLevel, victory, headshots, kills, "
             "time, coefRewardCoinsOfHeadshots, rewardCoinsOfHeadshots, goalHeadshots, goalTime, "
             "experiance, experiancePerKilling, rewardCoins, rewardDetails)\n"},
        {headless + "--scene 1 --end-game " + quoted(dir / "less.json"),
         "vastyn: " + (dir / "less.json").string() +
             ": \"kills\" must be from 0 to 2147483647, not -3\n"},
    };
    for (const Case& c : cases) {
        Outcome run = vastyn(c.args);
        // 2 marks a mistake in how the game was called; a missing display gives 1.
        EXPECT_EQ(run.code, 2) << c.args;
        // An exact match, so a second line or a stray log message fails the case too.
        EXPECT_EQ(run.out, c.says) << c.args;
    }
    // Only the absence of the complaint is checked here, not how the run ended.
    EXPECT_THAT(
        vastyn("--headless --scene 0 --level 2 --frames 1 --data-dir " + quoted(dir / "data")).out,
        Not(HasSubstr("cannot be combined")))
        << "the menu is where --level starts anyway";
}

// The results screen opened straight on a given run, as a designer looks at one.
TEST(CommandLine, EndGameOpensTheResultsOfAGivenRunAndReportsThem) {
    TempDir dir;
    // The run reaches both goals: 3 headshots of 3 and 95 s within 110. The report below shows
    // three new stars for it.
    std::ofstream(dir / "example.json")
        << R"({"numberLevel": 0, "victory": true, "headshots": 3, "kills": 20, "time": 95,
              "goalHeadshots": 3, "goalTime": 110, "rewardCoins": 10, "rewardDetails": 2,
              "rewardCoinsOfHeadshots": 5, "coefRewardCoinsOfHeadshots": 1,
              "experiance": 100, "experiancePerKilling": 300})";
    // 2400 frames have to be enough for the screen to reach its "done" step; the values checked
    // below are those of the finished screen.
    Outcome run =
        vastyn("--headless --scene 1 --frames 2400 --end-game " + quoted(dir / "example.json") +
               " --data-dir " + quoted(dir / "data") + " --report " + quoted(dir / "r.json"));
    // Stops here on failure, as there may be no report to read.
    ASSERT_EQ(run.code, 0) << run.out;
    std::ifstream in(dir / "r.json");
    const auto report = nlohmann::json::parse(in);
    const auto& results = report.at("results");
    EXPECT_EQ(results["victory"], true);
    EXPECT_EQ(results["step"], "done");
    EXPECT_EQ(results["starsOld"], 0);
    EXPECT_EQ(results["starsNew"], 3);
    EXPECT_EQ(results["coins"], 127);
    EXPECT_EQ(results["details"], 13);
    EXPECT_EQ(results["experienceShown"], 900);
    EXPECT_EQ(results["heroLevelShown"], 2);
    // 0.25 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(results["barFill"], 0.25);
    // Compares the whole object, so a key added to the button's report would fail here.
    EXPECT_EQ(results["buttons"]["x2"], (nlohmann::json{{"shown", true}, {"interactable", false}}));
    EXPECT_EQ(results["buttons"]["mainMenu"]["shown"], true);
    EXPECT_EQ(results["buttons"]["repeat"]["shown"], false);
    EXPECT_EQ(results["x2Done"], false);
    const auto& progress = report.at("progress");
    // The coins and details in the progress must match what the screen showed, and winning level 0
    // moves the next level to 1.
    EXPECT_EQ(progress["coins"], 127);
    EXPECT_EQ(progress["details"], 13);
    EXPECT_EQ(progress["nextLevel"], 1);
    EXPECT_EQ(
        progress["levels"][0],
        (nlohmann::json{{"stars", 3}, {"firstGame", true}, {"headshots", 3}, {"time", 95.0}}));
    // at() throws on a missing key, so the report must have a "menu" section even though it is
    // null in this scene.
    EXPECT_EQ(report.at("menu"), nullptr);
}

}  // namespace
}  // namespace apptest
