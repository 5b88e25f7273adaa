#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The level's slide show for the report: "running", "slide" (index, -1
// before the first) and "alpha" of the picture. Null without one in the scene.
nlohmann::json tutorialReport(eng::Engine& engine);

}  // namespace vastyn
