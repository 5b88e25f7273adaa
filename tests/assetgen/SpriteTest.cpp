// How a sprite recipe turns into frames: the outline and light, keyframe sampling,
// trimming around the pivot, layers and copies.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assetgen/AtlasBuilder.hpp"
#include "assetgen/AtlasRecipe.hpp"
#include "assetgen/SpriteRasterizer.hpp"

using namespace assetgen;

namespace {

// These must agree with the hex colours in atlas() below: #402000 is 64, 32, 0. The tones of a
// colour run dark, base, light, so "wood.1" is kBase and "wood.2" is kLight.
const Rgba kOutline{16, 16, 16, 255};
const Rgba kDark{64, 32, 0, 255}, kBase{128, 64, 0, 255}, kLight{192, 96, 0, 255};

// Parses the sprites, given as comma-separated JSON objects, against a small built-in palette set.
// The palettes are static, so they are loaded on the first call and shared by the later ones.
AtlasRecipe atlas(const std::string& sprites) {
    static const auto palettes = Palette::loadAll(JsonCursor(nlohmann::json::parse(R"({
      "common": {"outline": "#101010", "glow": "#ffff00"},
      "test": {"wood": ["#402000", "#804000", "#c06000"], "sky": ["#000020", "#000040", "#000060"]}
    })"),
                                                             "palettes.json"));
    auto root =
        nlohmann::json::parse(R"({"palettes": ["common", "test"], "sprites": [)" + sprites + "]}");
    return AtlasRecipe::parse(root, "test", "test.atlas.json", palettes);
}

// Image rows run top-down; recipes think bottom-up.
Rgba at(const Image& image, int x, int yUp) {
    // In an image 12 high, yUp 9 is row 12 - 1 - 9 = 2.
    return image.at(x, image.height() - 1 - yUp);
}

}  // namespace

// The box covers 2 to 9 in both directions. Rows 9 and 2 are therefore its lit and shaded edges,
// and the outline falls on 1 and 10.
TEST(Sprite, PartsGetLightShadowAndAOnePixelOutline) {
    auto a = atlas(R"({"name": "crate", "size": [12, 12], "parts": [
        {"box": [2, 2, 8, 8], "color": "wood", "shade": [1, 1]}]})");
    Image img = SpriteRasterizer::draw(a.sprites[0], 0);
    // Light from the upper left: the top row is lit, the bottom row in shadow.
    EXPECT_EQ(at(img, 5, 9), kLight);
    EXPECT_EQ(at(img, 5, 2), kDark);
    EXPECT_EQ(at(img, 5, 5), kBase);
    // The outline hugs the part on all four sides, but not across its corners.
    EXPECT_EQ(at(img, 1, 5), kOutline);
    EXPECT_EQ(at(img, 10, 5), kOutline);
    EXPECT_EQ(at(img, 5, 1), kOutline);
    EXPECT_EQ(at(img, 5, 10), kOutline);
    // This pixel touches the box only diagonally, so it stays clear.
    EXPECT_EQ(at(img, 1, 1).a, 0);
    // Two pixels from the box: the outline is one pixel thick and no more.
    EXPECT_EQ(at(img, 0, 5).a, 0);
}

// The body covers x 1 to 8 and the sleeve x 6 to 13, y 3 to 6. The line is drawn on the part
// behind, at x 5 just left of the sleeve, so the front part loses none of its pixels.
TEST(Sprite, OverlappingPartsGetALineButAGroupStaysWhole) {
    auto a = atlas(R"({"name": "arm", "size": [16, 10], "outline": "outline", "parts": [
        {"name": "body", "box": [1, 1, 8, 8], "color": "wood.1"},
        {"name": "sleeve", "box": [6, 3, 8, 4], "color": "sky.1", "z": 1},
        {"name": "patch", "group": "body", "box": [1, 1, 3, 3], "color": "wood.2", "z": 2}]})");
    Image img = SpriteRasterizer::draw(a.sprites[0], 0);
    EXPECT_EQ(at(img, 5, 4), kOutline) << "the body takes a line where the sleeve lies over it";
    EXPECT_EQ(at(img, 6, 4), (Rgba{0, 0, 64, 255})) << "the sleeve in front stays whole";
    // The patch ends at x 3, so this body pixel lies right beside it. It would be outline colour
    // if the two weren't in one group.
    EXPECT_EQ(at(img, 4, 2), kBase) << "no line between parts of one group";
}

// A loop of 4 frames samples t at 0, 0.25, 0.5 and 0.75; the last is halfway back from 90 to the
// first key, hence 45. Without a loop, 3 frames sample 0, 0.5 and 1, so the final key is reached.
// With neither a frame count nor times, each key becomes one frame.
TEST(Sprite, KeyframesAreSampledEvenlyAndALoopDoesNotRepeatItsStart) {
    auto a = atlas(R"(
      {"name": "swing", "size": [8, 8], "frames": 4, "loop": true, "joints": [{"name": "arm", "at": [4, 4]}],
       "parts": [{"joint": "arm", "box": [0, 0, 3, 1], "color": "wood"}],
       "keys": [{"t": 0, "joints": {"arm": 0}}, {"t": 0.5, "joints": {"arm": 90}}]},
      {"name": "fall", "size": [8, 8], "frames": 3, "joints": [{"name": "arm", "at": [4, 4]}],
       "parts": [{"joint": "arm", "box": [0, 0, 3, 1], "color": "wood"}],
       "keys": [{"t": 0, "joints": {"arm": 0}}, {"t": 1, "joints": {"arm": -90}}]},
      {"name": "steps", "size": [8, 8], "joints": [{"name": "arm", "at": [4, 4]}],
       "parts": [{"joint": "arm", "box": [0, 0, 3, 1], "color": "wood"}],
       "keys": [{"joints": {"arm": 10}}, {"joints": {"arm": {"angle": 20, "offset": [1, 2]}}}]})");
    auto angles = [](const SpriteRecipe& s) {
        std::vector<double> out;
        // The arm is at index 1 although it is the first joint in the recipe; index 0 is not one
        // the recipe declares.
        for (const auto& f : s.frames) out.push_back(f.joints[1].angle);
        return out;
    };
    EXPECT_EQ(angles(a.sprites[0]), (std::vector<double>{0, 45, 90, 45}));
    EXPECT_EQ(angles(a.sprites[1]), (std::vector<double>{0, -45, -90}));
    EXPECT_EQ(angles(a.sprites[2]), (std::vector<double>{10, 20}));
    EXPECT_EQ(a.sprites[2].frames[1].joints[1].dy, 2);
    EXPECT_EQ(a.sprites[1].frameName(0), "fall_0");
    EXPECT_EQ(a.sprites[1].frameName(2), "fall_2");
}

// Trimming to the paint alone would leave 6 by 5. The pivot at (4, 0) has to stay inside, so the
// cut runs from x 4 to 26 and from y 0 to 15.
TEST(Sprite, TrimmingCutsTheMarginButKeepsThePivotInside) {
    auto a =
        atlas(R"({"name": "far", "size": [40, 30], "trim": true, "pivot": [4, 0], "outline": false,
                      "parts": [{"box": [20, 10, 6, 5], "color": "wood"}]})");
    auto built = AtlasBuilder::build(a);
    const auto& f = built.frames[0];
    EXPECT_EQ(f.image.width(), 22);   // from the pivot's column to the box's right edge
    EXPECT_EQ(f.image.height(), 15);  // from the ground to the box's top
    // The pivot lands on the same canvas point as before the trim.
    EXPECT_DOUBLE_EQ(f.pivotX * f.image.width(), 0.0);
    EXPECT_DOUBLE_EQ(f.pivotY * f.image.height(), 0.0);
}

// Three ways to pick parts from one figure: a key hides the hat by name, "layers" keeps parts by
// tag, and a "like" copy brings its own frames and canvas.
TEST(Sprite, LayersHidingAndCopiesChooseWhatIsDrawn) {
    auto a = atlas(R"(
      {"name": "hero", "size": [10, 10], "outline": false, "frames": 2, "parts": [
         {"name": "legs", "tags": ["legs"], "box": [0, 0, 10, 5], "color": "wood.1"},
         {"name": "body", "tags": ["body"], "box": [0, 5, 10, 5], "color": "sky.1"},
         {"name": "hat", "tags": ["body"], "box": [0, 9, 10, 1], "color": "wood.2"}],
       "keys": [{}, {"hide": ["hat"]}]},
      {"name": "hero_top", "like": "hero", "layers": ["body"]},
      {"name": "hero_glow", "like": "hero", "frames": 1, "keys": [{}], "size": [12, 12], "origin": [1, 1], "glow": {"color": "glow"}})");
    Image full = SpriteRasterizer::draw(a.sprites[0], 0);
    Image hatless = SpriteRasterizer::draw(a.sprites[0], 1);
    Image top = SpriteRasterizer::draw(a.sprites[1], 0);
    EXPECT_EQ(at(full, 5, 9), kLight);
    // With the hat hidden, the body beneath shows through in the row the hat covered.
    EXPECT_EQ(at(hatless, 5, 9), (Rgba{0, 0, 64, 255}));
    EXPECT_EQ(at(top, 5, 2).a, 0) << "the legs are not in the body layer";
    EXPECT_EQ(at(top, 5, 7), (Rgba{0, 0, 64, 255}));
    Image glow = SpriteRasterizer::draw(a.sprites[2], 0);
    // The copy's canvas is 12 wide and its origin moves the 10-pixel figure in by one, so column 0
    // lies just outside the figure and has room for the glow.
    EXPECT_EQ(at(glow, 0, 5), (Rgba{255, 255, 0, 255})) << "a ring of glow around the copy";
    // The copy's own "frames" and "keys" take the place of the two it would get from "hero".
    EXPECT_EQ(a.sprites[2].frames.size(), 1u);
}
