#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The "zombies" section of the state report: every zombie out of its pool
// (walking in, alive or a corpse) with its type, position, floor, health and
// state; null without "Zombies" in the scene.
nlohmann::json zombiesReport(eng::Engine& engine);

}  // namespace vastyn
