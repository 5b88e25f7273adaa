#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The run's statistics for the state report ("stats"): "kills", "headshots",
// "time" (the level timer's seconds) and "earnedExperience", as the results
// would take them now; null outside a level.
nlohmann::json statsReport(eng::Engine& engine);

}  // namespace vastyn
