#include "zombies/LevelReport.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerHealth.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieManager.hpp"

namespace vastyn {

nlohmann::json levelReport(eng::Engine& engine) {
    eng::GameObject* level = engine.find("LevelData");
    const auto* waves = level ? level->getComponent<WaveController>() : nullptr;
    const auto* manager = level ? level->getComponent<ZombieManager>() : nullptr;
    if (!waves || !manager) return nullptr;
    const auto* health = engine.componentAt<PlayerHealth>(hero::kPlayer);
    nlohmann::json result = nullptr;
    // Until the hero can be revived, his death is the defeat.
    if (waves->won())
        result = "victory";
    else if (health && health->death())
        result = "defeat";
    return {{"wave", waves->currentWave()},    {"waves", waves->waves.size()},
            {"alive", manager->activeCount()}, {"toKill", waves->numberOfZombiesSpawned()},
            {"kills", manager->kills()},       {"headshots", manager->headshots()},
            {"time", waves->runTime()},        {"result", result}};
}

}  // namespace vastyn
