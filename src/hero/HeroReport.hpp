#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The hero's part of the state report: {"x", "y", "platform", "onStairs",
// "onUpStairs", "facing", "velocity": [x, y]}; null while there is no hero.
nlohmann::json heroReport(eng::Engine& engine);

}  // namespace vastyn
