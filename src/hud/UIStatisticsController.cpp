/*
 * Counts kills and headshots from two zombie events and writes each new total to its text. Without
 * an event source it logs a line and leaves the counters alone.
 */
#include "hud/UIStatisticsController.hpp"

#include <string>

#include "hud/IZombieEvents.hpp"

namespace vastyn {

void UIStatisticsController::onCreate() {
    auto* zombies = engine().componentAt<IZombieEvents>("LevelData");
    if (!zombies) {
        eng::Log::line(
            "UIStatisticsController: no zombie manager on 'LevelData'; the counters stay");
        return;
    }
    zombies->subscribeDeathZombie(this, [this](int) { Kill(); });
    zombies->subscribeHeadshotZombie(this, [this](int) { Headshot(); });
}

void UIStatisticsController::Kill() {
    // The count rises even when there is no text to show it.
    ++_kills;
    if (textKills) textKills->setText(std::to_string(_kills));
}

void UIStatisticsController::Headshot() {
    ++_headshots;
    if (textHeadshots) textHeadshots->setText(std::to_string(_headshots));
}

}  // namespace vastyn
