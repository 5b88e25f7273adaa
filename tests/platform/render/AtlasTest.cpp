/*
 * Checks that an atlas, a PNG with a JSON index beside it, loads into sprites with the right
 * geometry, and that a broken one gives an error that helps to find the mistake. The tests write
 * their files into a temporary folder with writeAtlas, then load them by name through Assets or by
 * path through Atlas. Failures are turned into text by errorOf, so that the message itself can be
 * searched.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/PlatformFixture.hpp"

namespace {

// art/<name>.png of 8 x 4 pixels (red left, blue right) and its index.
void writeAtlas(const std::filesystem::path& root, const std::string& name,
                const std::string& index) {
    std::filesystem::create_directories(root / "art");
    auto tex = vtest::splitTexture(0xffff0000, 0xff0000ff, 8, 4);
    // A failed ASSERT leaves just this helper: the calling test goes on, without an index file.
    ASSERT_EQ(IMG_SavePNG(tex->surface(), (root / "art" / (name + ".png")).c_str()), 0);
    std::ofstream(root / "art" / (name + ".json")) << index;
}

// The two entries differ in pivot, scale and border, so a value taken from the wrong entry shows
// up.
const char* kIndex = R"({
  "image": "hero.png", "width": 8, "height": 4, "pixelsPerUnit": 32,
  "entries": [
    {"name": "walk_0", "rect": [0, 0, 4, 4], "pivot": [0.5, 0], "pixelsPerUnit": 32},
    {"name": "walk_1", "rect": [4, 0, 4, 4], "pivot": [0.25, 0.75], "pixelsPerUnit": 16, "border": [1, 1, 1, 1]}
  ],
  "sprites": [ {"name": "walk", "frames": ["walk_0", "walk_1"]} ]
})";

// Returns the message of an AssetError. If f does not throw, the text "no error" comes back and
// the searches for a file name fail on it. Exceptions of other types pass through to the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const eng::AssetError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(Atlas, LoadsEntriesWithRectPivotScaleAndNamedFrameLists) {
    vtest::TempDir dir;
    writeAtlas(dir.path(), "hero", kIndex);
    eng::Assets assets(dir.path());
    auto a = assets.atlas("hero");
    ASSERT_EQ(a->entries().size(), 2u);
    auto s = assets.sprite("hero", "walk_1");
    EXPECT_EQ(s->rect(), (eng::PixelRect{4, 0, 4, 4}));
    EXPECT_EQ(s->pivot(), (eng::Vec2{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 16);
    // 4 pixels at 16 per unit are 0.25 units each way. The rect covers x from 4 to 8 in an image 8
    // wide, so u runs from 0.5 to 1.
    EXPECT_EQ(s->size(), (eng::Vec2{0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(s->u0(), 0.5f);
    EXPECT_FLOAT_EQ(s->u1(), 1.0f);
    EXPECT_TRUE(s->hasBorder());
    EXPECT_EQ(s->texture(), a->texture()) << "entries share the atlas texture";
    ASSERT_EQ(a->frames("walk").size(), 2u);
    EXPECT_EQ(a->frames("walk")[1], s);
    EXPECT_EQ(a->frames("walk_0").size(), 1u) << "an entry is a one-frame sprite of its own";
    EXPECT_EQ(assets.atlas("hero"), a) << "loaded once";
}

TEST(Atlas, ErrorsNameTheFileAndTheEntry) {
    vtest::TempDir dir;
    eng::Assets assets(dir.path());
    // Nothing has been written yet, so it is the index itself that cannot be found.
    std::string missing = errorOf([&] { assets.atlas("zombie"); });
    EXPECT_NE(missing.find((dir.path() / "art" / "zombie.json").string()), std::string::npos)
        << missing;

    writeAtlas(dir.path(), "hero", kIndex);
    // Here the atlas loads and just the entry is absent, so the message must name both.
    std::string entry = errorOf([&] { assets.sprite("hero", "run_9"); });
    EXPECT_NE(entry.find("hero.json"), std::string::npos) << entry;
    EXPECT_NE(entry.find("run_9"), std::string::npos) << entry;

    // "IMG" stands for the atlas's own image.
    struct Case {
        // The index to load, and below it a word the error must contain. The first rect, for
        // example, is 9 pixels wide in an image of 8, so the message has to name its entry, "big".
        const char* index;
        const char* mentions;
    } cases[] = {
        {R"({"image": "IMG", "entries": [{"name": "big", "rect": [0, 0, 9, 4]}]})", "big"},
        {R"({"image": "gone.png", "entries": []})", "gone.png"},
        {R"({"image": "IMG", "entries": [{"name": "x", "rect": "wide"}]})", "rect"},
        {R"({"image": "IMG", "entries": [{"name": "x", "rect": [0, 0, 1, 1], "pixelsPerUnit": "a"}]})",
         "type"},
        {R"({"image": "IMG", "entries": [], "sprites": [{"name": "walk", "frames": ["nope"]}]})",
         "nope"},
        {"{ not json", "JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A name of its own for each case, broken0, broken1 and so on, keeps the files apart and
        // ties the message to the right one.
        std::string name = "broken" + std::to_string(n++);
        std::string index = c.index;
        // An index without the marker stays as it is, which keeps the missing image and the
        // malformed JSON as written.
        if (auto at = index.find("IMG"); at != std::string::npos)
            index.replace(at, 3, name + ".png");
        writeAtlas(dir.path(), name, index);
        std::string msg = errorOf([&] { eng::Atlas::load(dir.path() / "art" / (name + ".json")); });
        EXPECT_NE(msg.find(name + ".json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
    }
}
