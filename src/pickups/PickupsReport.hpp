#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The "pickups" section of the state report: the ammunition boxes out in the
// level (flying, lying or fading), in the pool, taken in this run and the
// cartridges they gave; the small med kits out, idle and taken. Null outside
// a level.
nlohmann::json pickupsReport(eng::Engine& engine);

}  // namespace vastyn
