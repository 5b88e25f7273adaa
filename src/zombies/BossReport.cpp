/*
 * Gathers the report through StartBoss, which leads to both the boss and his bar; without it or
 * without a boss the result is null.
 */
#include "zombies/BossReport.hpp"

#include "zombies/StartBoss.hpp"
#include "zombies/UIBossHealthBarrController.hpp"
#include "zombies/ZombieBossLevel5.hpp"
#include "zombies/ZombieHealth.hpp"

namespace vastyn {

nlohmann::json bossReport(eng::Engine& engine) {
    const auto* start = engine.componentAt<StartBoss>("LevelData");
    const ZombieBossLevel5* boss = start ? start->boss() : nullptr;
    if (!boss) return nullptr;
    const eng::GameObject* health = boss->goHealth();
    const auto* h = health ? health->getComponent<ZombieHealth>() : nullptr;
    const UIBossHealthBarrController* bar = start->uiBossHealthBarrController();
    // Until he comes alive his full health is reported in place of the current value; while he is
    // alive, a corpse or marked as died, the current one is.
    const bool fought = boss->alive() || boss->corpse() || start->died();
    const eng::Vec2 p = boss->posVec2();
    return {{"state", ZombieBossLevel5::stateName(boss->state())},
            {"x", p.x},
            {"y", p.y},
            {"health", !h ? 0 : (fought ? h->currentHealth() : h->health)},
            {"bar", bar && bar->visible() ? nlohmann::json(bar->fill()) : nlohmann::json(nullptr)},
            {"floor", boss->currentPlatform()}};
}

}  // namespace vastyn
