#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The "level" section of the state report: the current wave (from 0) of how
// many, the zombies alive and still to be killed in it, the kills, the
// headshots and the seconds of the run as its statistics count them (the
// level timer's seconds), and the result
// ("victory", "defeat", or null while the run goes on); null outside a level.
nlohmann::json levelReport(eng::Engine& engine);

}  // namespace vastyn
