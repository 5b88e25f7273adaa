#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The saved progress as it stands, in every scene: "heroLevel", "experience",
// "need" (of the hero's level), "coins", "details", "kills", "headshots",
// "nextLevel" and "levels" [{"stars", "firstGame", "headshots", "time"}] by
// level index (the headshots and time of the latest victory).
nlohmann::json progressReport(eng::Engine& engine);

}  // namespace vastyn
