#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The hero's health, energy and running move for the state report:
// {"health", "energy", "dead", "action"} with action one of "ladder", "pit",
// "jumpOver", "somersault" or null; null while the hero has none of them.
nlohmann::json heroActionsReport(eng::Engine& engine);

}  // namespace vastyn
