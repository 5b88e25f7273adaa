#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The results screen as it stands, or null outside it: "victory", "step" (the
// running step of its sequence), "starsOld", "starsNew", "coins" and
// "details" (this screen's totals), "experienceShown", "heroLevelShown" and
// "barFill" (null while their row is hidden), "buttons" {"x2", "mainMenu",
// "repeat": {"shown", "interactable"}} and "x2Done".
nlohmann::json resultsReport(eng::Engine& engine);

}  // namespace vastyn
