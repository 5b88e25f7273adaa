#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The med-kit shop of the menu, or null elsewhere: "quantity", "total" (in
// coins) and "buyInteractable".
nlohmann::json shopReport(eng::Engine& engine);

}  // namespace vastyn
