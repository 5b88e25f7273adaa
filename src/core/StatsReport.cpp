/*
 * Builds a JSON object from the run's counters, read from their components at the moment of the
 * call.
 */
#include "core/StatsReport.hpp"

#include "core/ExperienceController.hpp"
#include "core/GameStatistics.hpp"
#include "hud/HudPaths.hpp"

namespace vastyn {

nlohmann::json statsReport(eng::Engine& engine) {
    const auto* stats = engine.componentAt<GameStatistics>("_Game");
    if (!stats) return nullptr;
    // Optional, unlike the statistics: without it the experience is reported as 0.
    const auto* experience = engine.componentAt<ExperienceController>(hud::kExperience);
    return {{"kills", stats->kills()},
            {"headshots", stats->headshots()},
            {"time", stats->time()},
            {"earnedExperience", experience ? experience->earnedExperience() : 0}};
}

}  // namespace vastyn
