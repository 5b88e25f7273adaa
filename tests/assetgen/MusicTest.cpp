// The step sequencer: timing, pitches and the wrap that makes loops seamless.

#include <gtest/gtest.h>

#include <cmath>

#include "TempContent.hpp"
#include "assetgen/MusicRecipe.hpp"
#include "assetgen/RecipeError.hpp"

using assetgen::MusicRecipe;

namespace {

MusicRecipe load(const TempContent& content, const std::string& text) {
    content.write("sound/loop.music.json", text);
    return MusicRecipe::load(content.dir() / "sound/loop.music.json",
                             "content/sound/loop.music.json");
}

}  // namespace

TEST(Music, StepsTempoAndScaleGiveTimesAndPitches) {
    TempContent content;
    auto m = load(content, R"({"tempo": 120, "stepsPerBeat": 4, "root": "A3", "scale": "minor",
      "instruments": {"lead": {"wave": "sine"}, "bass": {"octave": -1}},
      "patterns": {"a": {"lead": "0 - 2 . | 7 9 -2 4#", "bass": "0 - - - | . . . ."}}, "order": ["a", "a"]})");
    EXPECT_EQ(m.totalSteps, 16);
    EXPECT_DOUBLE_EQ(m.length(), 2.0);  // 16 sixteenths at 120 beats a minute
    EXPECT_EQ(m.sampleCount(), 44100);
    std::vector<std::pair<int, int>> lead;  // (steps held, semitones)
    for (const auto& n : m.notes) {
        if (n.channel == 0 && n.step < 8) lead.emplace_back(n.steps, n.semitone);
    }
    // Degree 7 is the root an octave up, -2 lies below the root, 4# is a sharpened fifth.
    EXPECT_EQ(lead, (std::vector<std::pair<int, int>>{
                        {2, 0}, {1, 3}, {1, 12}, {1, 15}, {1, -4}, {1, 8}}));
}

TEST(Music, ATailThatRunsPastTheEndComesInAtTheStart) {
    TempContent content;
    // One low sine note on the last step: its release rings on after the loop's end.
    auto m = load(content, R"({"tempo": 120, "root": "A1", "scale": "minor",
      "instruments": {"lead": {"wave": "sine", "attack": 0.01, "decay": 0.3, "volume": 0.5}},
      "patterns": {"a": {"lead": ". . . 0"}}, "order": ["a"]})");
    auto s = m.render();
    ASSERT_EQ(s.size(), 11025u);
    int peak = 0;
    for (size_t i = 0; i < 2000; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    EXPECT_GT(peak, 3000) << "the tail sounds at the start";
    EXPECT_LT(std::abs(s.front() - s.back()), 400) << "and joins the end without a step";
}

TEST(Music, AChannelOfTheWrongLengthIsRefused) {
    TempContent content;
    try {
        load(content, R"({"tempo": 120, "root": "A3", "scale": "minor", "instruments": {"lead": {}},
          "patterns": {"a": {"lead": "0 1 2", "drums": "k . . ."}}, "drums": {"k": {"wave": "noise"}}, "order": ["a"]})");
        ADD_FAILURE() << "no error";
    } catch (const assetgen::RecipeError& e) {
        EXPECT_EQ(e.key(), "patterns.a.drums");
    }
}
