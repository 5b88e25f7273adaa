// Sound recipes made like another: the same voices played faster or slower.

#include <gtest/gtest.h>

#include "TempContent.hpp"
#include "assetgen/RecipeError.hpp"
#include "assetgen/SoundRecipe.hpp"

using assetgen::SoundRecipe;

namespace {

// Writes the text to a fixed path and parses it, so a second call with the same content replaces
// the first recipe. A RecipeError passes through to the caller.
std::vector<SoundRecipe> load(const TempContent& content, const std::string& text) {
    content.write("sound/shots.sounds.json", text);
    return SoundRecipe::load(content.dir() / "sound/shots.sounds.json",
                             "content/sound/shots.sounds.json");
}

}  // namespace

// Pitch multiplies rates and divides times. With 0.5, freq goes from 200 to 100, slide from -2 to
// -1 and the cutoff from 1000 to 500, while sustain grows from 0.1 to 0.2 and delay from 0.05 to
// 0.1.
TEST(Sounds, ASoundLikeAnotherIsItsVoicesPitched) {
    TempContent content;
    auto sounds = load(content, R"({"sounds": [
      {"name": "shot", "voices": [{"wave": "square", "freq": 200, "slide": -2, "attack": 0.01,
        "sustain": 0.1, "decay": 0.2, "lowpass": {"cutoff": 1000}, "delay": 0.05}]},
      {"name": "shot_big", "like": "shot", "pitch": 0.5}]})");
    // An ASSERT, because the lines below index both sounds and must not run if one is absent.
    ASSERT_EQ(sounds.size(), 2u);
    const auto& a = sounds[0].voices[0];
    const auto& b = sounds[1].voices[0];
    EXPECT_DOUBLE_EQ(b.freq, a.freq * 0.5);
    EXPECT_DOUBLE_EQ(b.slide, a.slide * 0.5);
    EXPECT_DOUBLE_EQ(b.lowpass, a.lowpass * 0.5);
    EXPECT_DOUBLE_EQ(b.sustain, a.sustain * 2);
    EXPECT_DOUBLE_EQ(b.delay, a.delay * 2);
    // Holds only if every time that counts towards the length is stretched alike, so it also
    // guards times not compared one by one above.
    EXPECT_DOUBLE_EQ(sounds[1].length(), sounds[0].length() * 2) << "an octave down, twice as long";
    EXPECT_EQ(sounds[1].seed, sounds[0].seed) << "the same noise";
}

// Three refusals: "like" naming a sound that comes later, "like" together with voices of its own,
// and "pitch" without "like".
TEST(Sounds, ASoundLikeOneNotDefinedBeforeItIsRefused) {
    TempContent content;
    for (
        const char* text : {
            R"({"sounds": [{"name": "b", "like": "a", "pitch": 0.8}, {"name": "a", "freq": 100}]})",
            R"({"sounds": [{"name": "a", "freq": 100}, {"name": "b", "like": "a", "voices": []}]})",
            R"({"sounds": [{"name": "a", "freq": 100, "pitch": 2}]})",
        }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(load(content, text), assetgen::RecipeError);
    }
}
