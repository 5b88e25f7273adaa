#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The "boss" section of the state report: where the level's boss is in his
// fight ("waiting", "walkingIn", "presentation", "walk", "run", "dyspnea",
// "dead"), his position, health, what his bar shows (null while hidden) and his floor; null on a
// level without a boss, and outside a level.
nlohmann::json bossReport(eng::Engine& engine);

}  // namespace vastyn
