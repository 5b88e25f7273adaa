/*
 * Turns the zombie manager's events into two counters, ignoring the number each event carries, and
 * asks the level timer for its seconds on demand instead of keeping a copy.
 */
#include "core/GameStatistics.hpp"

#include "hud/HudPaths.hpp"
#include "hud/IZombieEvents.hpp"
#include "hud/UITimerController.hpp"

namespace vastyn {

void GameStatistics::onStart() {
    // Found before the early return below, so time() works even without a zombie manager.
    _uiTimeController = engine().componentAt<UITimerController>(hud::kTimer);
    auto* zombies = engine().componentAt<IZombieEvents>("LevelData");
    if (!zombies) {
        eng::Log::line("GameStatistics: no zombie manager on 'LevelData'; the run counts no kills");
        return;
    }
    zombies->subscribeDeathZombie(this, [this](int) { DeathZombie(); });
    zombies->subscribeHeadshotZombie(this, [this](int) { Headshot(); });
}

float GameStatistics::time() const {
    const UITimerController* timer = _uiTimeController.get();
    return timer ? timer->time() : 0.0f;
}

}  // namespace vastyn
