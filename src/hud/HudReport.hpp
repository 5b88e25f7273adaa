#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The level's controls for the state report: {"touchControls": "shown",
// "fading" or "hidden", "lastInput": "touch", "mouse", "keyboard",
// "controller" or "none"}; null without the level's controls.
nlohmann::json hudReport(eng::Engine& engine);

}  // namespace vastyn
