#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"

namespace vastyn {

// The level's indicators for the state report ("hud"): the fills of the
// health and energy bars and their trailing bars, the texts of the ammunition
// panel ("ammoMain", "ammoAdditional"), the counters ("kills", "headshots",
// "experience"), the timer and the wave, the highlighted element of the
// weapon bar ("weaponSelected") and its five texts ("weaponTexts"). Null
// outside a level; a part the level lacks is null.
nlohmann::json indicatorsReport(eng::Engine& engine);

}  // namespace vastyn
