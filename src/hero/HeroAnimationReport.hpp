#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// What the hero's animation shows, for the state report: {"body", "legs"},
// body one of "idle", "run", "aim", "reload", "switch", "action" and legs one
// of "idle", "run", "none"; null while the hero has no animation.
nlohmann::json heroAnimationReport(eng::Engine& engine);

}  // namespace vastyn
