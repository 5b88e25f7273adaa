#pragma once

#include "hud/ILevelStart.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class DataEndGame;

// Runs one level run: places the layout and the hero when created, wires the
// pause panel, starts the run (or the tutorial before it), pauses and resumes,
// restarts or leaves, revives, and hands the results to the results scene.
// Sits on `_Game`.
class GameManager : public eng::Behaviour<GameManager>, public ILevelStart {
public:
    // Created before the level's other components, so that they find "LevelData".
    static constexpr int kExecutionOrder = -500;
    // Real seconds between the end of a run and the fade to the results.
    static constexpr double kEndDelay = 3.0;
    // Game seconds between the fade out at the start and the first wave.
    static constexpr double kStartDelay = 4.5;
    static constexpr int kResultsScene = 1;

    eng::Event<> eventStartGame;
    eng::Event<> eventReborn;

    // ILevelStart: the level timer counts from here.
    eng::Event<>& startGameEvent() override { return eventStartGame; }

    int executionOrder() const override { return kExecutionOrder; }
    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override {
        remap(_goPauseInterface);
        remap(_goButtonPause);
    }

    void StartGame();
    void PauseGame();
    void ContinueGame();
    void ResetGame();
    void MainMenu();
    void Reborn();
    void Victary();
    void Defeat();

    eng::Sequence DelayStartGame();
    // Decided (won or lost): from here on the run's results stand.
    bool ended() const { return _ended; }

private:
    // What the run achieved, as the level's counters tell it.
    struct RunResults {
        int headshots = 0;
        int kills = 0;
        float time = 0;
        int experiancePerKilling = 0;
    };

    void EndRun(bool victory);
    RunResults readRunResults() const;
    eng::Sequence EndGame();
    DataEndGame* dataEndGame() const;

    eng::Ref<eng::GameObject> _goPauseInterface;
    eng::Ref<eng::GameObject> _goButtonPause;
    bool _ended = false;
};

}  // namespace vastyn
