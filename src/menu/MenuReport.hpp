#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The menu's state for the report: "page" (the shown page's name),
// "settingsOpen", "level" (index of the level shown), "locked", "stars" (the
// earned stars shown), "playShown" and "focus" (the focused control's path,
// or null). Null outside the menu.
nlohmann::json menuReport(eng::Engine& engine);

}  // namespace vastyn
