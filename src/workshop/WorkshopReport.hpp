#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"

namespace vastyn {

// The workshop for the report: the shown weapon's "class", "level" and "id",
// its "state" ("needsLevel", "unlocking", "buyable", "owned" or "selected"),
// the chosen module "marker" (or null), whether it is "elite" and whether the
// elite "panel" is open. Null outside the menu.
nlohmann::json workshopReport(eng::Engine& engine);

// What Data.prefabsWeapons hands to the next level, read from the templates
// themselves: per slot its "slot", "id", "damage", "fireRate" (shots a
// minute), "spread" (hundredths), "magazine" and "elite". Null without Data.
nlohmann::json handOverReport(eng::Engine& engine);

}  // namespace vastyn
