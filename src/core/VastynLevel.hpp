#pragma once

namespace vastyn {

// The hero's level: how much experience each level needs and how gathered
// experience turns into levels. Static only; `experiencePerLevel` comes from
// content/tuning.json when the scenes are registered.
class VastynLevel {
public:
    static constexpr int kDefaultExperiencePerLevel = 1000;
    static int experiencePerLevel;

    // The experience needed to go from hero level `numLevel` to the next.
    static int NeedExperiencePerLevel(int numLevel);
    // The need of the saved hero level.
    static int NeedExperiencePerNextLevel();
    // Adds `exp` to the saved experience, raises the level while it covers the
    // need and writes the progress file once, also when nothing changed.
    static void SetExperience(int exp);
    // One level-up as SetExperience takes them: when `experience` covers the
    // need of `level`, takes it off, raises `level` and returns true. `more`
    // turns false when no further step may follow (a tuning under which this
    // level and the next need nothing would never end). Anything that shows
    // the way up (the results' level bar) steps with this, so it ends where
    // SetExperience leaves the hero.
    static bool LevelUpStep(int& level, int& experience, bool& more);

    // The hero-level bar's fill for `experience` within a level of `need`:
    // 0..1, and 0 when the need is 0 or less (an empty bar, never a division by zero).
    static float BarFill(int experience, int need);

    // Back to the process start (the default tuning). For tests.
    static void resetState() { experiencePerLevel = kDefaultExperiencePerLevel; }
};

}  // namespace vastyn
