#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "RunVastyn.hpp"

namespace apptest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Without a display a window cannot open: the game says so at once and
// points to --headless, rather than running on with nothing to show.
TEST(CommandLine, WithoutADisplayTheGameStopsAtOnceAndNamesHeadless) {
    TempDir data;
    const std::string args = "--frames 5 --data-dir " + quoted(data.path());
    // No X server, no Wayland compositor (nor its default socket), no driver asked for.
    Outcome none =
        vastyn(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    EXPECT_EQ(none.code, 1) << none.out;
    EXPECT_THAT(none.out, HasSubstr("vastyn: no display"));
    EXPECT_THAT(none.out, HasSubstr("--headless runs without one"));
    Outcome dummy = vastyn(args, "env SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(dummy.code, 1) << dummy.out;
    EXPECT_THAT(dummy.out, HasSubstr("vastyn: no display: SDL_VIDEODRIVER=dummy shows no window"));
    EXPECT_FALSE(std::filesystem::exists(data / "GameData.dat")) << "nothing started";
}

TEST(CommandLine, EachMistakeInTheOptionsIsOneLineSayingWhatIsWrong) {
    TempDir dir;
    std::ofstream(dir / "open.json") << "[{\"t\": 1,\n  \"key\": \"D\" \"down\": true}]";
    std::ofstream(dir / "typo.json") << R"([{"t": 1, "kee": "D", "down": true}])";
    const std::string headless = "--headless --frames 1 --data-dir " + quoted(dir / "data") + " ";
    struct Case {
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
    };
    for (const Case& c : cases) {
        Outcome run = vastyn(c.args);
        EXPECT_EQ(run.code, 2) << c.args;
        EXPECT_EQ(run.out, c.says) << c.args;
    }
    EXPECT_THAT(
        vastyn("--headless --scene 0 --level 2 --frames 1 --data-dir " + quoted(dir / "data")).out,
        Not(HasSubstr("cannot be combined")))
        << "the menu is where --level starts anyway";
}

}  // namespace
}  // namespace apptest
