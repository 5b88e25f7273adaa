/*
 * Checks the error texts of the JSON helpers, which end up in front of the person editing a
 * content file. Both helpers return false on failure and put the reason in the error string. Texts
 * are compared whole, so a change in the parser's wording shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"

namespace {

// A syntax error says where it is: line, column, and the last key or element
// read before it, so the designer finds the spot in a long file.
TEST(JsonFile, ASyntaxErrorNamesItsLineColumnAndKey) {
    // Columns count from 1, elements from 0. In the third case the stray 2 is character 36, inside
    // levels[1]; in the last the bracket is character 7, after the element at index 1. With
    // nothing read yet, the "after" part is left out.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{",
         "line 1, column 2: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
        {"{\n  \"physicsLayers\": {\n    \"wall\": 15,\n  }\n}",
         "line 4, column 3, after physicsLayers.wall: syntax error while parsing object key - "
         "unexpected '}'; expected string literal"},
        {"{\"levels\": [{\"house\": 1}, {\"house\" 2}]}",
         "line 1, column 36, after levels[1].house: syntax error while parsing object separator - "
         "unexpected number literal; expected ':'"},
        {"[1, 2,]",
         "line 1, column 7, after [1]: syntax error while parsing value - unexpected ']'; "
         "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        nlohmann::json j;
        std::string error;
        EXPECT_FALSE(eng::parseJson(c.text, j, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    nlohmann::json j;
    std::string error;
    ASSERT_TRUE(eng::parseJson(R"({"a": [1, {"b": true}]})", j, error)) << error;
    EXPECT_EQ(j["a"][1]["b"], true);
}

TEST(JsonFile, AnUnreadableFileGivesTheSystemsReason) {
    const auto dir = std::filesystem::temp_directory_path() / "vastyn-json-file-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(dir / "ok.json") << "{\"a\": 1}";
    nlohmann::json j;
    std::string error;
    EXPECT_TRUE(eng::readJsonFile(dir / "ok.json", j, error)) << error;
    EXPECT_EQ(j["a"], 1);
    EXPECT_FALSE(eng::readJsonFile(dir / "none.json", j, error));
    EXPECT_EQ(error, "cannot be read (No such file or directory)");
    // On Linux a folder can be opened like a file and only reading it fails, so this covers a
    // different failure from the missing file.
    EXPECT_FALSE(eng::readJsonFile(dir, j, error));
    EXPECT_EQ(error, "cannot be read (Is a directory)");
    std::filesystem::remove_all(dir);
}

}  // namespace
