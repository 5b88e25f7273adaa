#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The "level" section of the state report: the current wave (from 0) of how
// many, the zombies alive and still to be killed in it, the kills and
// headshots, the game seconds since the run began, and the result
// ("victory", "defeat", or null while the run goes on); null outside a level.
nlohmann::json levelReport(eng::Engine& engine);

}  // namespace vastyn
