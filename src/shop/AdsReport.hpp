#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The scene's advertisements, or null without an ad manager: "initialized"
// (the service), "ready" (a rewarded advertisement loaded and not shown),
// "showing" (one covers the game), "offers" [{"name", "interactable",
// "pending"}] and "counters" {key: {"views", "periodStart", "waiting", "text"}}
// (views left, the period's start as saved or null, and what the counter
// shows; views as saved until the shop page first opens).
nlohmann::json adsReport(eng::Engine& engine);

}  // namespace vastyn
