#pragma once

#include "core/GameManager.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class UITimerController;

// What one level run achieves, on "_Game": the zombies killed, the killing
// headshots, and the seconds the level timer counted. The level controller
// copies them into the results when the run is decided.
class GameStatistics : public eng::Behaviour<GameStatistics> {
public:
    // Its first frame comes before the wave controller's, so it hears each
    // death before the wave count does: the winning kill, which ends the run
    // there, is counted by the time the results are copied.
    static constexpr int kExecutionOrder = GameManager::kExecutionOrder + 1;

    int executionOrder() const override { return kExecutionOrder; }
    // Finds the level timer and subscribes to the zombie manager on "LevelData".
    void onStart() override;

    void DeathZombie() { ++_kills; }
    void Headshot() { ++_headshots; }

    int kills() const { return _kills; }
    void setKills(int value) { _kills = value; }
    int headshots() const { return _headshots; }
    void setHeadshots(int value) { _headshots = value; }
    // The level timer's seconds; 0 without one.
    float time() const;

private:
    eng::Ref<UITimerController> _uiTimeController;
    int _kills = 0;
    int _headshots = 0;
};

}  // namespace vastyn
