#include "core/VastynLevel.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameData.hpp"

namespace vastyn {

int VastynLevel::experiencePerLevel = VastynLevel::kDefaultExperiencePerLevel;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// A float out of int's range converts to the nearest end instead of being undefined.
int truncateToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return kIntMax;
    if (v < -2147483648.0f) return kIntMin;
    return static_cast<int>(v);
}

int saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, kIntMin, kIntMax));
}

}  // namespace

int VastynLevel::NeedExperiencePerLevel(int numLevel) {
    // The half is taken in single precision, as the saved progress was made with.
    const int a =
        truncateToInt(static_cast<float>(numLevel) * 0.5f * static_cast<float>(experiencePerLevel));
    return saturate(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(a / 100) * 20);
}

int VastynLevel::NeedExperiencePerNextLevel() {
    return NeedExperiencePerLevel(GameData::levelVastyn);
}

void VastynLevel::SetExperience(int exp) {
    // A progress file holding huge counts must not overflow into negative experience.
    GameData::experience = saturate(static_cast<std::int64_t>(GameData::experience) + exp);
    for (bool more = true;
         more && LevelUpStep(GameData::levelVastyn, GameData::experience, more);) {
    }
    GameData::_SaveGame();
}

bool VastynLevel::LevelUpStep(int& level, int& experience, bool& more) {
    const int need = NeedExperiencePerLevel(level);
    if (experience < need || level == kIntMax) return false;
    experience -= need;
    ++level;
    // A tuning that needs nothing for every level would never end.
    if (need <= 0 && NeedExperiencePerLevel(level) <= 0) more = false;
    return true;
}

float VastynLevel::BarFill(int experience, int need) {
    if (need <= 0) return 0.0f;
    return std::clamp(static_cast<float>(experience) / static_cast<float>(need), 0.0f, 1.0f);
}

}  // namespace vastyn
