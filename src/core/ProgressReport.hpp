#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The saved progress as it stands, in every scene: "heroLevel", "experience",
// "need" (of the hero's level), "coins", "details", "kills", "headshots",
// "nextLevel", "medKits" (the stock of med kits), "levels" [{"stars",
// "firstGame", "headshots", "time"}] by level index (the headshots and time
// of the latest victory) and "weapons" [{"id", "owned", "selected",
// "locked", "modules", "elite"}], the weapon records in the order the file
// keeps them.
nlohmann::json progressReport(eng::Engine& engine);

}  // namespace vastyn
