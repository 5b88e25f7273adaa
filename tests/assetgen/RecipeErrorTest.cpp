// A broken recipe stops the generator with a message that names the file and the key.

#include <gtest/gtest.h>

#include "TempContent.hpp"
#include "assetgen/Generator.hpp"
#include "assetgen/RecipeError.hpp"

namespace {

// One row of the table below: a file to write and the error it must cause. The text is a
// std::string because many rows assemble it with atlasWith, while the other fields are plain
// literals.
struct BrokenRecipe {
    const char* what;
    const char* file;
    std::string text;
    // Named items appear by name and unnamed ones by index, as in sprites[crate].parts[0].color.
    // The key is empty when the file as a whole can't be parsed.
    const char* key;      // expected key path in the message
    const char* message;  // expected words in the message
};

// A valid sprite, so a row that uses it fails for what is placed around it and not for the sprite
// itself.
const char* kSprite =
    R"({"name": "crate", "size": [8, 8], "parts": [{"box": [1, 1, 6, 6], "color": "wood"}]})";

// Wraps sprite text in an otherwise valid atlas. The argument may hold several sprites separated
// by commas, which the rows on duplicates and on "like" rely on. Both palettes are listed so that
// "wood" resolves.
std::string atlasWith(const std::string& sprite) {
    return R"({"palettes": ["common", "test"], "sprites": [)" + sprite + "]}";
}

}  // namespace

// Runs a table of recipes with one mistake apiece through the whole generator and checks file, key
// and wording of the error. A new rule in a recipe parser can be covered by adding a row.
TEST(RecipeErrors, NameTheFileAndTheKey) {
    // A std::string copy, since the rows join it with + and two C string pointers can't be added.
    const std::string sprite = kSprite;
    // Some rows depend on order or count. "box2" comes before "crate", so its "like" finds no
    // earlier sprite; key times 0.5 then 0.2 blame keys[1], the later one; and a bass of "0 - -"
    // has 3 steps against the lead's 4, so the error names the bass.
    const BrokenRecipe cases[] = {
        {"unknown key", "art/props.atlas.json",
         R"({"palettes": ["common", "test"], "sprites": [], "sprite": []})", "sprite",
         "unknown key"},
        {"typo in a sprite key", "art/props.atlas.json",
         atlasWith(
             R"({"name": "crate", "size": [8, 8], "frame": 2, "parts": [{"box": [1, 1, 6, 6], "color": "wood"}]})"),
         "sprites[crate].frame", "unknown key"},
        {"unknown colour", "art/props.atlas.json",
         atlasWith(
             R"({"name": "crate", "size": [8, 8], "parts": [{"box": [1, 1, 6, 6], "color": "teak"}]})"),
         "sprites[crate].parts[0].color", "unknown colour \"teak\""},
        {"bad tone", "art/props.atlas.json",
         atlasWith(
             R"({"name": "crate", "size": [8, 8], "parts": [{"box": [1, 1, 6, 6], "color": "wood.5"}]})"),
         "sprites[crate].parts[0].color", "tone"},
        {"two shapes in a part", "art/props.atlas.json",
         atlasWith(
             R"({"name": "crate", "size": [8, 8], "parts": [{"box": [1, 1, 6, 6], "circle": [4, 4, 2], "color": "wood"}]})"),
         "sprites[crate].parts[0]", "exactly one shape"},
        {"unknown joint in a pose", "art/props.atlas.json",
         atlasWith(R"({"name": "crate", "size": [8, 8], "joints": [{"name": "lid", "at": [0, 6]}],
                       "parts": [{"box": [1, 1, 6, 6], "color": "wood", "joint": "lid"}],
                       "keys": [{"joints": {"hinge": 10}}]})"),
         "sprites[crate].keys[0].joints.hinge", "unknown joint \"hinge\""},
        {"keyframes without a frame count", "art/props.atlas.json",
         atlasWith(
             R"({"name": "crate", "size": [8, 8], "parts": [{"box": [1, 1, 6, 6], "color": "wood"}],
                       "keys": [{"t": 0}, {"t": 0.5}]})"),
         "sprites[crate]", "need \"frames\""},
        {"key times out of order", "art/props.atlas.json",
         atlasWith(
             R"({"name": "crate", "size": [8, 8], "frames": 3, "parts": [{"box": [1, 1, 6, 6], "color": "wood"}],
                       "keys": [{"t": 0.5}, {"t": 0.2}]})"),
         "sprites[crate].keys[1].t", "increase"},
        {"sprite defined twice", "art/props.atlas.json", atlasWith(sprite + "," + sprite),
         "sprites[crate].name", "defined twice"},
        {"like of a later sprite", "art/props.atlas.json",
         atlasWith(R"({"name": "box2", "like": "crate"}, )" + sprite), "sprites[box2].like",
         "no earlier sprite"},
        {"unknown palette", "art/props.atlas.json", R"({"palettes": ["autumn"], "sprites": []})",
         "palettes[0]", "no palette \"autumn\""},
        {"not JSON", "art/props.atlas.json", R"({"palettes": [)", "", "is not valid JSON"},
        {"unknown wave", "sound/effects.sounds.json",
         R"({"sounds": [{"name": "beep", "wave": "organ"}]})", "sounds[beep].wave", "wave is"},
        {"volume out of range", "sound/effects.sounds.json",
         R"({"sounds": [{"name": "beep", "volume": 3}]})", "sounds[beep].volume", "outside 0 to 1"},
        {"music pattern of uneven channels", "sound/menu.music.json",
         R"({"tempo": 120, "root": "A3", "scale": "minor", "instruments": {"lead": {}, "bass": {}},
             "patterns": {"a": {"lead": "0 1 2 3", "bass": "0 - -"}}, "order": ["a"]})",
         "patterns.a.bass", "has 3 steps"},
        {"music step that is not a degree", "sound/menu.music.json",
         R"({"tempo": 120, "root": "A3", "scale": "minor", "instruments": {"lead": {}},
             "patterns": {"a": {"lead": "0 x 2 3"}}, "order": ["a"]})",
         "patterns.a.lead", "\"x\" is not a step"},
        {"music order naming no pattern", "sound/menu.music.json",
         R"({"tempo": 120, "root": "A3", "scale": "minor", "instruments": {"lead": {}},
             "patterns": {"a": {"lead": "0"}}, "order": ["a", "b"]})",
         "order[1]", "no pattern \"b\""},
    };
    for (const auto& c : cases) {
        // Adds the row's label to any failure inside the loop body, since all rows share the same
        // assertions.
        SCOPED_TRACE(c.what);
        // A new folder for every row, so a broken file from one row can't cause the error expected
        // in the next.
        TempContent content;
        content.writePalettes();
        content.write(c.file, c.text);
        try {
            assetgen::Generator g(content.dir());
            // Reached when the constructor accepts the recipe. It records a failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const assetgen::RecipeError& e) {
            // Errors name the file relative to the project, starting with "content/", and not by
            // its path in the temporary folder.
            EXPECT_EQ(e.file(), std::string("content/") + c.file);
            EXPECT_EQ(e.key(), c.key);
            // Looks for a fragment, so the rest of the message can be reworded without touching
            // the table.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 can match only at the very start, so this checks that the
            // message begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("content/" + std::string(c.file), 0), 0u)
                << e.what();
        }
    }
}

// An override whose name matches no generated file is an error. Here "crates" is one letter off
// the sprite "crate", the kind of slip that would otherwise leave the artist's picture unused
// without a word.
TEST(RecipeErrors, AFileThatReplacesNothingIsNamed) {
    TempContent content;
    content.writePalettes();
    content.write("art/props.atlas.json", atlasWith(kSprite));
    // The contents aren't a PNG either, yet the error expected below is about the name, so the
    // name has to be checked before the picture is decoded.
    content.write("art/crates.png", "not even a png");
    try {
        assetgen::Generator g(content.dir());
        ADD_FAILURE() << "no error";
    } catch (const assetgen::RecipeError& e) {
        EXPECT_EQ(e.file(), "content/art/crates.png");
        EXPECT_NE(std::string(e.what()).find("replaces nothing"), std::string::npos) << e.what();
    }
}
