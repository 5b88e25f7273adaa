/*
 * Parses a small hero configuration held in a string and checks both outcomes: the clean text
 * fills the tuning without errors, and a single edit of that text gives an exact first message.
 * Both tests share the one text, and each faulty case edits its own copy. A final check loads a
 * path that does not exist.
 */
#include <gtest/gtest.h>

#include "hero/HeroTuning.hpp"

namespace {

// The fault cases search this text literally, spaces included, so a change of layout or value here
// must be matched in their "from" fragments.
const char* kHeroJson = R"({
  "hero": {
    "speed": 5, "mass": 1, "legsRadius": 0.4, "contactRadius": 0.5, "contactHeight": 1.3,
    "contactLayer": 17, "weaponPoint": [0.03, 1.75], "laser": [0.55, 0.06]
  },
  "controls": {"movementStickRange": 1.1, "attackStickRange": 1.1, "touchControlsFade": 0.4},
  "animation": {
    "spriteLegsIdle": "hero/hero_legs_idle", "spritesLegsRun": "hero/hero_legs_run",
    "durationRun": 0.64, "spriteStaticBody": "hero/hero_body_aim",
    "spriteSwitchWeapon": "hero/hero_body_switch", "spritesJumpIntoThePit": "hero/hero_pit_jump",
    "spritesEndJumpIntoThePit": "hero/hero_pit_land", "spritesJumpOver": "hero/hero_jump_over",
    "durationJumpOver": 0.5, "spritesSomersault": "hero/hero_somersault", "durationSomersault": 0.6
  }
})";

TEST(HeroTuning, TheShippedValuesReadCleanly) {
    std::vector<std::string> errors;
    vastyn::HeroTuning t = vastyn::HeroTuning::parse(kHeroJson, "hero.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(t.hero.speed, 5);
    EXPECT_EQ(t.hero.weaponPoint, (eng::Vec2{0.03f, 1.75f}));
    EXPECT_EQ(t.controls.attackStickRange, 1.1f);
}

TEST(HeroTuning, EachFaultNamesTheFileAndTheKey) {
    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"\"speed\": 5", "\"speed\": 0",
         "hero.json: hero.speed must be a speed in units per second, above 0 and at most 50"},
        {"\"speed\": 5, ", "", "hero.json: hero: missing key \"speed\""},
        {"\"mass\": 1", "\"mas\": 1", "hero.json: hero: unknown key \"mas\""},
        {"\"contactLayer\": 17", "\"contactLayer\": 32",
         "hero.json: hero.contactLayer must be a layer from 0 to 31"},
        {"[0.55, 0.06]", "[0.55]",
         "hero.json: hero.laser must be a point [x, y] in units, each within 4"},
        {"\"controls\"", "\"control\"", "hero.json: unknown section \"control\""},
        {"\"attackStickRange\": 1.1", "\"attackStickRange\": \"far\"",
         "hero.json: controls.attackStickRange must be a length in units, above 0 and at most 10"},
        {"\"durationRun\": 0.64", "\"durationRun\": 0",
         "hero.json: animation.durationRun must be a duration in seconds, above 0 and at most 10"},
        {"\"hero/hero_pit_land\"", "\"hero_pit_land\"",
         "hero.json: animation.spritesEndJumpIntoThePit must be a sprite named \"atlas/sprite\""},
        {"\"touchControlsFade\": 0.4", "\"touchControlsFade\": 0",
         "hero.json: controls.touchControlsFade must be a time in seconds, above 0 and at most 5"},
    };
    // Only the first match is replaced. A fragment that is no longer found makes replace throw
    // std::out_of_range, so a stale case fails instead of passing on unedited text.
    for (const Case& c : cases) {
        std::string text = kHeroJson;
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<std::string> errors;
        vastyn::HeroTuning t = vastyn::HeroTuning::parse(text, "hero.json", errors);
        ASSERT_FALSE(errors.empty()) << c.to;
        EXPECT_EQ(errors.front(), c.error);
        // In the first two cases the text holds a speed of 0 or none, so the 5 can only come from
        // the defaults.
        EXPECT_EQ(t.hero.speed, 5) << "the defaults stand in";
    }
    // A fresh list, so the count of one belongs to this load. The message carries the second
    // argument, not the path.
    std::vector<std::string> errors;
    vastyn::HeroTuning::load("/nonexistent/hero.json", "hero.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "hero.json: cannot be read (No such file or directory)");
}

}  // namespace
