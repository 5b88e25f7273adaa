#include "zombies/LevelReport.hpp"

#include "core/GameStatistics.hpp"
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
    // The run's statistics where the level keeps them, as the results take them.
    const auto* stats = engine.componentAt<GameStatistics>("_Game");
    return {{"wave", waves->currentWave()},
            {"waves", waves->waves.size()},
            {"alive", manager->activeCount()},
            {"toKill", waves->numberOfZombiesSpawned()},
            {"kills", stats ? stats->kills() : manager->kills()},
            {"headshots", stats ? stats->headshots() : manager->headshots()},
            {"time", stats ? static_cast<double>(stats->time()) : waves->runTime()},
            {"result", result}};
}

}  // namespace vastyn
