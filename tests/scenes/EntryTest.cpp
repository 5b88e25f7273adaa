/*
 * Checks the two ways into the game that can be refused: starting a level directly, and loading
 * the content. A level start answers with true or false and a reason in words. For the content, a
 * fixture copies the shipped directory, swaps one piece of text in one file, registers the scenes
 * from the copy and compares the error lines that come back.
 */
#include <fstream>

#include "GameFixture.hpp"
#include "scenes/ContentError.hpp"

namespace vtest {
namespace {

using vastyn::kLevelScene;
using vastyn::kResultsScene;

// A refused start must leave the menu usable, since level 3 is started right after 99 was turned
// down. The last call asks for level 0, a valid number, so the refusal can come from the open
// scene alone.
TEST_F(GameTest, StartingALevelDirectlyGoesThroughTheMenusHandOver) {
    std::string why;
    EXPECT_FALSE(vastyn::startLevel(e(), 99, why));
    EXPECT_EQ(why, "there is no level 99; levels run from 0 to 9");
    ASSERT_TRUE(vastyn::startLevel(e(), 3, why));
    ASSERT_TRUE(h.runUntil([&] { return scene() == kLevelScene; }, 300));
    EXPECT_EQ(end().numberLevel, 3);
    EXPECT_FALSE(data().tutorial);
    // An assertion that ends the test, because the next line reads through the clip.
    ASSERT_TRUE(data().clipMusic);
    EXPECT_EQ(data().clipMusic->name(), "music_level_a");
    EXPECT_FALSE(vastyn::startLevel(e(), 0, why)) << "only from the menu";
    EXPECT_EQ(why, "level 0 cannot start: the menu is not open");
}

// A copy of content/ with one file changed.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(VASTYN_CONTENT_DIR, dir.path(),
                              std::filesystem::copy_options::recursive);
    }
    // Swaps the first occurrence and nothing after it. A text that is not found fails the test but
    // leaves just this method, so the caller goes on with the file unchanged.
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        std::filesystem::path p = dir.path() / file;
        std::ifstream in(p);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        // The stream is a temporary and closes at the end of this statement, so the whole text is
        // on disk before errors() reads it.
        std::ofstream(p) << text;
    }
    // Loads the copy into a new engine each time, so nothing registered by one case is left for
    // the next. An empty list means that the content loaded without a ContentError.
    std::vector<std::string> errors() {
        Harness h;
        try {
            vastyn::registerGameScenes(h.engine(), {dir.path()});
        } catch (const vastyn::ContentError& e) {
            return e.lines();
        }
        return {};
    }

    TempDir dir;
};

TEST_F(BrokenContent, ErrorsNameTheFileThePlaceAndTheValue) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"scenes/level.json", "\"speed\": 3", "\"speed\": \"fast\"",
         "scenes/level.json: camera.speed: must be a number, not \"fast\""},
        {"scenes/level.json", "\"name\": \"Restart\"", "\"name\": \"Again\"",
         "scenes/level.json: the scene needs an element \"Canvases/CanvasPause/Restart\""},
        {"scenes/menu.json", "\"fillAmount\": 0", "\"fill\": 0",
         "scenes/menu.json: canvas \"Main_Canvas\" \"InfoPanel\" \"HeroLevel\" \"Bar\" "
         "\"Fill\".image: "
         "unknown key \"fill\""},
        {"scenes/menu.json", "\"name\": \"ArrowLeft\"", "\"name\": \"Left\"",
         "scenes/menu.json: the scene needs an element \"Main_Canvas/MainMenu/ArrowLeft\""},
        {"scenes/level.json", "\"interval\": 2.5", "\"interval\": -1",
         "scenes/level.json: tutorial.interval: must be 0 or more seconds"},
        {"tuning.json", "\"experiencePerLevel\": 1000", "\"experiencePerLevel\": 0",
         "tuning.json: vastynLevel.experiencePerLevel: must be a whole number of at least 1"},
        {"scenes/results.json", "\"color\": \"#ffd86a\"", "\"color\": \"gold\"",
         "scenes/results.json: canvas \"MainCanvas\" \"VictoryPanel\" \"Header\" "
         "\"Label\".text.color: "
         "must be a colour"},
        {"scenes/results.json", "\"name\": \"Repeat\"", "\"name\": \"Again\"",
         "scenes/results.json: the scene needs an element \"MainCanvas/Repeat\""},
        {"tuning.json", "\"repeatEvery\": 3840", "\"repeatEvery\": -1",
         "tuning.json: results.backdrop.repeatEvery: must be 0 (no repeat)"},
        {"scenes/menu.json", "\"music\": \"music_menu\",", "",
         "scenes/menu.json: \"music\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Undoes the edit of the case before, so that one fault at a time is in place. Without
        // overwrite_existing the copy would throw on the files already there.
        std::filesystem::copy(VASTYN_CONTENT_DIR, dir.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        replace(c.file, c.from, c.to);
        auto lines = errors();
        // One wrong value must give one line, without further errors in its wake. The check for an
        // empty list keeps the message from reading a first line that does not exist.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.front());
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this asks whether the line begins with the expected text. "must be a colour" may
        // therefore be followed by more words.
        EXPECT_EQ(lines.front().rfind(c.expected, 0), 0u) << lines.front();
    }
}

}  // namespace
}  // namespace vtest
