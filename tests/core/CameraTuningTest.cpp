/*
 * Parses one good tuning text, then breaks it in one place at a time and compares the first error
 * word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CameraTuning.hpp"

namespace {

// Holds a second section as well, so the clean parse also shows that a section other than the
// camera's is no error.
const char* kTuning = R"({
  "houseGeometry": {"slabThickness": 0.5},
  "camera": {"offset": [0, -1.7, -10], "orthographicSize": 6.8}
})";

TEST(CameraTuning, ReadsTheFramingAndEachFaultNamesTheFileAndTheKey) {
    std::vector<std::string> errors;
    vastyn::CameraTuning t = vastyn::CameraTuning::parse(kTuning, "tuning.json", errors);
    // The streamed front() is evaluated only when the check fails, so it never touches an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(t.offset, (eng::Vec3{0, -1.7f, -10}));
    EXPECT_EQ(t.orthographicSize, 6.8f);

    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"-10]", "10]",
         "tuning.json: camera.offset must be [x, y, z] in units, x and y within 20, z below 0 "
         "and at least -100"},
        {"6.8", "0.5",
         "tuning.json: camera.orthographicSize must be half the height shown, in units, from 1 "
         "to 30"},
        {"\"orthographicSize\": 6.8", "\"size\": 6.8", "tuning.json: camera: unknown key \"size\""},
        {", \"orthographicSize\": 6.8", "",
         "tuning.json: camera: missing key \"orthographicSize\""},
        {"\"camera\"", "\"cam\"", "tuning.json: missing section \"camera\""},
    };
    for (const Case& c : cases) {
        std::string text = kTuning;
        // Replaces the first match, so `from` must occur in kTuning: a miss gives npos and
        // replace() throws.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<std::string> e;
        vastyn::CameraTuning::parse(text, "tuning.json", e);
        ASSERT_FALSE(e.empty()) << c.to;
        EXPECT_EQ(e.front(), c.error);
    }
}

}  // namespace
