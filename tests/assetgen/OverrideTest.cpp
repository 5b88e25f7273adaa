// An artist's file with the name of a generated one takes its place.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "TempContent.hpp"
#include "assetgen/Generator.hpp"
#include "assetgen/PngCodec.hpp"
#include "assetgen/RecipeError.hpp"
#include "assetgen/WavCodec.hpp"

using assetgen::Generator;

namespace {

// Two sprites the tests in this file share. The lamp has two frames, so it yields the entries
// lamp_0 and lamp_1, each 6 by 10 pixels, and one of them can be replaced while the other serves
// as a check.
const char* kAtlas = R"({"palettes": ["common", "test"], "sprites": [
  {"name": "crate", "size": [8, 8], "parts": [{"box": [1, 1, 6, 6], "color": "wood"}]},
  {"name": "lamp", "size": [6, 10], "frames": 2, "parts": [{"box": [1, 1, 4, 8], "color": "sky"}]}
]})";

// The name gives the output path: this recipe becomes sound/beep.wav, the path the copied WAV has
// to take over.
const char* kSounds =
    R"({"sounds": [{"name": "beep", "freq": 880, "sustain": 0.05, "decay": 0.05}]})";

// Built from the iterator range, so zero bytes inside a PNG or WAV are kept. The result can be
// compared with EXPECT_EQ and handed to writeBytes.
std::string asText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Parses the generated index and returns a copy of the first entry with this name, so the result
// outlives the local document. A missing index makes files.at throw.
nlohmann::json entry(const Generator::Files& files, const std::string& name) {
    auto index = nlohmann::json::parse(asText(files.at("art/props.json")));
    for (const auto& e : index["entries"]) {
        if (e["name"] == name) return e;
    }
    // Becomes a JSON null, which a caller can test with is_null before reading fields.
    return nullptr;
}

}  // namespace

TEST(Overrides, AFramePngReplacesThatFrameInTheAtlas) {
    TempContent content;
    content.writePalettes();
    content.write("art/props.atlas.json", kAtlas);
    // 12 by 5 differs from the recipe's 6 by 10 in both directions, so the size in the index shows
    // which source the frame came from.
    assetgen::Image painted(12, 5, assetgen::Rgba{10, 200, 30, 255});
    content.writeBytes("art/lamp_1.png", asText(assetgen::PngCodec::encode(painted)));

    // The generator is constructed after the files are in place, since reading and checking the
    // content starts in its constructor.
    auto files = Generator(content.dir()).generate();
    auto atlas = assetgen::PngCodec::decode(files.at("art/props.png"));
    auto e = entry(files, "lamp_1");
    ASSERT_FALSE(e.is_null());
    std::array<int, 4> rect = e["rect"];
    // The rect holds x, y, width and height in atlas pixels, in the order that crop takes them
    // below.
    EXPECT_EQ(rect[2], 12);
    EXPECT_EQ(rect[3], 5);
    // Compares the pixels as well, so an entry of the right size that pointed at the wrong spot in
    // the atlas would fail.
    EXPECT_EQ(atlas.crop(rect[0], rect[1], rect[2], rect[3]), painted);
    // The other frame of the sprite is still drawn from the recipe.
    std::array<int, 4> other = entry(files, "lamp_0")["rect"];
    EXPECT_EQ(other[2], 6);
    EXPECT_EQ(other[3], 10);
}

TEST(Overrides, WholeFilesAreCopiedAsTheyStand) {
    TempContent content;
    content.writePalettes();
    content.write("art/props.atlas.json", kAtlas);
    content.write("sound/effects.sounds.json", kSounds);
    // A first run without any override gives the atlas size to copy and the index to compare with
    // later.
    auto generated = Generator(content.dir()).generate();

    // Same size as the generated atlas, so the generated index still fits it.
    auto png = assetgen::PngCodec::decode(generated.at("art/props.png"));
    assetgen::Image painted(png.width(), png.height(), assetgen::Rgba{1, 2, 3, 255});
    auto pngBytes = asText(assetgen::PngCodec::encode(painted));
    content.writeBytes("art/props.png", pngBytes);
    auto wavBytes = asText(assetgen::WavCodec::encode(std::vector<int16_t>(100, 1000), 22050));
    content.writeBytes("sound/beep.wav", wavBytes);

    auto files = Generator(content.dir()).generate();
    // Compares encoded bytes, not decoded pixels: a file that was decoded and encoded again could
    // look the same and still fail here.
    EXPECT_EQ(asText(files.at("art/props.png")), pngBytes);
    // Replacing the picture alone leaves the index as generated, because the sizes agree.
    EXPECT_EQ(asText(files.at("art/props.json")), asText(generated.at("art/props.json")));
    EXPECT_EQ(asText(files.at("sound/beep.wav")), wavBytes);
}

// Runs the same content twice. A 300 by 7 picture without an index is refused, because the
// generated rects belong to another layout; once art/props.json is there too, the pair is
// accepted.
TEST(Overrides, AnAtlasOfAnotherSizeNeedsItsOwnIndex) {
    TempContent content;
    content.writePalettes();
    content.write("art/props.atlas.json", kAtlas);
    content.writeBytes("art/props.png",
                       asText(assetgen::PngCodec::encode(assetgen::Image(300, 7))));
    EXPECT_THROW(Generator(content.dir()).generate(), assetgen::RecipeError);

    content.write("art/props.json", R"({"image": "props.png", "entries": [], "sprites": []})");
    auto files = Generator(content.dir()).generate();
    // The text must match down to its spacing, so the index is passed through and not parsed and
    // written anew.
    EXPECT_EQ(asText(files.at("art/props.json")),
              R"({"image": "props.png", "entries": [], "sprites": []})");
}

TEST(Overrides, WritingKeepsUnchangedFilesAndPrunesStaleOnes) {
    TempContent content;
    content.writePalettes();
    content.write("art/props.atlas.json", kAtlas);
    // The output folder sits beside the content folder, which is why the stale file below is
    // reached through "../assets".
    auto out = content.dir().parent_path() / "assets";
    std::filesystem::create_directories(out / "art");
    content.writeBytes("../assets/art/gone.png", "old");

    auto files = Generator(content.dir()).generate();
    Generator::write(files, out, true);
    EXPECT_FALSE(std::filesystem::exists(out / "art/gone.png"));
    ASSERT_TRUE(std::filesystem::exists(out / "art/props.png"));
    auto stamp = std::filesystem::last_write_time(out / "art/props.png");
    // Moves the time back an hour so that a rewrite would show. Two writes in quick succession
    // could otherwise carry the same time on a file system with coarse stamps.
    std::filesystem::last_write_time(out / "art/props.png", stamp - std::chrono::hours(1));
    Generator::write(files, out, true);
    EXPECT_EQ(std::filesystem::last_write_time(out / "art/props.png"),
              stamp - std::chrono::hours(1))
        << "an unchanged file is not rewritten, so nothing downstream rebuilds";
}
