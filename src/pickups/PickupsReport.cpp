/*
 * Gathers the counts of a level's two drop controllers into one JSON value, reading them without
 * changing anything.
 */
#include "pickups/PickupsReport.hpp"

#include "pickups/DropedAmmoController.hpp"
#include "pickups/ManagerDropMedKit.hpp"

namespace vastyn {

nlohmann::json pickupsReport(eng::Engine& engine) {
    eng::GameObject* level = engine.find("LevelData");
    const auto* ammo = level ? level->getComponent<DropedAmmoController>() : nullptr;
    const auto* kits = level ? level->getComponent<ManagerDropMedKit>() : nullptr;
    // With no level or neither controller the result is JSON null, not an object with two empty
    // entries.
    if (!ammo && !kits) return nullptr;
    nlohmann::json out;
    // Both keys are present in the object even when one controller is missing: its value is then
    // null, which a reader can tell from counts of 0.
    out["ammoBoxes"] = ammo ? nlohmann::json{{"lying", ammo->lying()},
                                             {"pooled", ammo->pooled()},
                                             {"taken", ammo->taken()},
                                             {"cartridges", ammo->cartridges()}}
                            : nlohmann::json(nullptr);
    out["medKits"] = kits ? nlohmann::json{{"lying", kits->lying()},
                                           {"pooled", kits->pooled()},
                                           {"taken", kits->taken()}}
                          : nlohmann::json(nullptr);
    return out;
}

}  // namespace vastyn
