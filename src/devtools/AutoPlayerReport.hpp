#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The "autoplay" section of the state report: what the scripted player is
// doing and what it has done (floors changed by flights, ladders, pits,
// bookcases toppled, bookcases jumped, reloads, weapon switches); null
// without --autoplay.
nlohmann::json autoplayReport(eng::Engine& engine);

}  // namespace vastyn
