#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The hero's weapons for the state report: {"current", "reloading", "list"},
// list one entry per carried weapon in slot order, {"id", "damage",
// "magazine", "capacity", "reserve", "endless", "firing", "shots"}; null
// while the level has no weapon set.
nlohmann::json weaponsReport(eng::Engine& engine);

// What the shots did: {"bullets" (bullets and pellets fired by every weapon),
// "bulletsInFlight", "raysCast", "tracers": {"pooled", "showing"}}; null
// while the level has no weapon set.
nlohmann::json shootingReport(eng::Engine& engine);

}  // namespace vastyn
