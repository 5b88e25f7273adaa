/*
 * Adds up the run's experience from two zombie events, subscribed at creation. A headshot adds
 * only its bonus over the plain kill, so the base worth has to come from the death event.
 */
#include "core/ExperienceController.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "hud/IZombieEvents.hpp"

namespace vastyn {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

}  // namespace

void ExperienceController::onCreate() {
    auto* zombies = engine().componentAt<IZombieEvents>("LevelData");
    if (!zombies) {
        eng::Log::line(
            "ExperienceController: no zombie manager on 'LevelData'; the run earns none");
        return;
    }
    zombies->subscribeDeathZombie(this, [this](int xp) { DeathZombie(xp); });
    zombies->subscribeHeadshotZombie(this, [this](int xp) { HeadshotZombie(xp); });
}

int ExperienceController::headshotKillExperience(float coeffKillHeadshot, int xpPerKill) {
    // Kept in float: 1.4f widened to double makes 10 worth 13.
    const float t = coeffKillHeadshot * static_cast<float>(xpPerKill);
    // NaN is the one value unequal to itself. It and results outside int are handled first,
    // because casting them to int is undefined.
    if (!(t == t)) return 0;
    if (t >= 2147483648.0f) return kIntMax;
    if (t < -2147483648.0f) return kIntMin;
    return static_cast<int>(t);
}

void ExperienceController::DeathZombie(int xpPerKill) {
    SetEarnedExperience(xpPerKill);
}

void ExperienceController::HeadshotZombie(int xpPerKill) {
    // Worth 10 at 1.4 gives 14 - 10 = 4 here. The 64-bit difference is clamped, so it cannot
    // overflow.
    SetEarnedExperience(static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(headshotKillExperience(coeffKillHeadshot, xpPerKill)) - xpPerKill,
        kIntMin, kIntMax)));
}

// Adds `value` to the total rather than replacing it, and stops at the int limits.
void ExperienceController::SetEarnedExperience(int value) {
    _earnedExperience = static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(_earnedExperience) + value, kIntMin, kIntMax));
    if (textExperience) textExperience->setText(std::to_string(_earnedExperience));
}

}  // namespace vastyn
