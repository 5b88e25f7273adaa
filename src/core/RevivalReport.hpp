#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The revival offer of a level, or null outside one: "state" ("hidden",
// "offering", "revived", "defeated"), "text" (the countdown's number) and
// "fill" (its bar).
nlohmann::json revivalReport(eng::Engine& engine);

}  // namespace vastyn
