#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The "bookcases" section of the state report: each bookcase of "LevelData",
// its name, x and state ("standing", "falling", "lying" or "smashed"); null
// without a layout in the scene.
nlohmann::json bookcasesReport(eng::Engine& engine);

}  // namespace vastyn
