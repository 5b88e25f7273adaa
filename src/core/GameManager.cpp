/*
 * Takes a level from layout to results. The object "Data" is the link between scenes: its
 * DataEndGame supplies the level number at creation and receives the results at the end. Once the
 * buttons are wired, control passes either to a tutorial or to a delayed sequence that raises the
 * start event. Pausing, reviving and ending all work through the engine's one time scale, so each
 * way out of a frozen state has to set it back to 1. Victory and defeat share one path, which a
 * flag lets through once.
 */
#include "core/GameManager.hpp"

#include <string>

#include "core/Data.hpp"
#include "core/DataEndGame.hpp"
#include "core/ExperienceController.hpp"
#include "core/GameData.hpp"
#include "core/GameStatistics.hpp"
#include "core/IControllableTutorial.hpp"
#include "core/LoadLevelsData.hpp"
#include "core/LoadScreenController.hpp"
#include "core/SoundsController.hpp"
#include "hud/HudPaths.hpp"
#include "hud/InterfaceController.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {
namespace {

LoadScreenController* loadScreen(eng::Engine& e) {
    return e.componentAt<LoadScreenController>("Canvases/CanvasScreenLoading");
}

// A null object and an object without a Button end in the same log line, so a missing button costs
// only its own action and the others are still wired.
void listen(eng::GameObject* o, const char* what, const eng::Component* owner,
            std::function<void()> fn) {
    eng::Button* button = o ? o->getComponent<eng::Button>() : nullptr;
    if (!button) {
        eng::Log::line(std::string("GameManager: no button '") + what + "'");
        return;
    }
    button->onClick.subscribe(owner, std::move(fn));
}

}  // namespace

void GameManager::onCreate() {
    // A scripted move cut short by leaving the last level would otherwise
    // leave every later level deaf to input.
    InterfaceController::clickAvailable = true;

    eng::Engine& e = engine();
    int level = 0;
    if (DataEndGame* data = dataEndGame())
        level = data->numberLevel;
    else
        eng::Log::line("GameManager: no 'Data' object, loading level 0");
    // Both are checked before loading, since the loader needs the hero's transform; without
    // either, the level stays unbuilt and only the log tells.
    auto* loader = gameObject().getComponent<LoadLevelsData>();
    eng::GameObject* player = e.find("_Player");
    if (!loader || !player) {
        eng::Log::line("GameManager: '_Game' needs LoadLevelsData and the scene a '_Player'");
        return;
    }
    loader->LoadLevelData(level, player->transform());
}

void GameManager::onStart() {
    eng::Engine& e = engine();
    _goPauseInterface = e.find("Canvases/CanvasPause");
    if (eng::GameObject* panel = _goPauseInterface.get()) {
        listen(panel->findChild("Play"), "Canvases/CanvasPause/Play", this,
               [this] { ContinueGame(); });
        listen(panel->findChild("Restart"), "Canvases/CanvasPause/Restart", this,
               [this] { ResetGame(); });
        listen(panel->findChild("MainMenu"), "Canvases/CanvasPause/MainMenu", this,
               [this] { MainMenu(); });
    }
    _goButtonPause = e.find("Canvases/CanvasPanel/Pause");
    listen(_goButtonPause.get(), "Canvases/CanvasPanel/Pause", this, [this] { PauseGame(); });
    // Hidden only after its buttons have been looked up and wired above.
    if (_goPauseInterface) _goPauseInterface->setActive(false);

    eng::GameObject* dataObject = e.find("Data");
    Data* data = dataObject ? dataObject->getComponent<Data>() : nullptr;
    if (data && data->tutorial) {
        if (auto* tutorial = gameObject().getComponent<IControllableTutorial>()) {
            tutorial->StartTutorial();
            // StartGame is not called on this path, so eventStartGame stays unraised until
            // something calls it later.
            return;
        }
        eng::Log::line(
            "GameManager: the level asks for its tutorial but '_Game' has none; starting the run");
    }
    StartGame();
}

void GameManager::StartGame() {
    startSequence(DelayStartGame());
}

eng::Sequence GameManager::DelayStartGame() {
    if (LoadScreenController* fader = loadScreen(engine())) fader->FadeOut();
    // Counted in game time, so a pause during these 4.5 seconds holds the start back as well.
    co_await eng::WaitForSeconds{kStartDelay};
    // Looked up after the wait, so no raw pointer is carried across the suspension. Missing music
    // does not stop the start event below.
    eng::GameObject* dataObject = engine().find("Data");
    Data* data = dataObject ? dataObject->getComponent<Data>() : nullptr;
    if (SoundsController* s = engine().componentAt<SoundsController>("Sounds"); s && data)
        s->PlayMusic(data->clipMusic);
    eventStartGame.raise();
}

void GameManager::PauseGame() {
    // Already frozen (the hero's death, the boss's entrance): resuming would
    // unfreeze what froze it.
    if (engine().time().timeScale() == 0) return;
    // The panel and the pause button swap places here; ContinueGame swaps them back.
    if (_goPauseInterface) _goPauseInterface->setActive(true);
    if (_goButtonPause) _goButtonPause->setActive(false);
    engine().time().setTimeScale(0);
}

void GameManager::ContinueGame() {
    // The volume controls have changed only the values in memory; continuing, restarting and
    // leaving for the menu each write them out first.
    GameData::_SaveDataSettings();
    if (_goPauseInterface) _goPauseInterface->setActive(false);
    if (_goButtonPause) _goButtonPause->setActive(true);
    engine().time().setTimeScale(1);
}

void GameManager::ResetGame() {
    GameData::_SaveDataSettings();
    // The pause left the scale at 0; it is restored before the load so that the reloaded level
    // does not begin frozen.
    engine().time().setTimeScale(1);
    engine().loadScene(engine().activeScene().buildIndex());
}

void GameManager::MainMenu() {
    GameData::_SaveDataSettings();
    engine().time().setTimeScale(1);
    engine().loadScene(0);
}

// Does nothing once the run is decided, because the results are already copied and EndGame is
// under way. Otherwise the event goes out first, and time runs again after it.
void GameManager::Reborn() {
    if (_ended) return;
    eventReborn.raise();
    engine().time().setTimeScale(1);
}

void GameManager::Victary() {
    EndRun(true);
}

void GameManager::Defeat() {
    EndRun(false);
}

void GameManager::EndRun(bool victory) {
    // The first end of a run stands: a late defeat (the revival offer running
    // out, a second death) must not overwrite a victory or load the results twice.
    if (_ended) return;
    _ended = true;
    // Without the "Data" object nothing is copied, but the run still goes on to the results scene.
    if (DataEndGame* data = dataEndGame()) {
        RunResults r = readRunResults();
        data->victory = victory;
        data->headshots = r.headshots;
        data->kills = r.kills;
        data->time = r.time;
        data->experiancePerKilling = r.experiancePerKilling;
    }
    startSequence(EndGame());
}

// Each counter is optional: a missing component leaves its fields at the zeros RunResults starts
// with.
GameManager::RunResults GameManager::readRunResults() const {
    RunResults r;
    if (const auto* stats = gameObject().getComponent<GameStatistics>()) {
        r.headshots = stats->headshots();
        r.kills = stats->kills();
        r.time = stats->time();
    }
    if (const auto* experience = engine().componentAt<ExperienceController>(hud::kExperience))
        r.experiancePerKilling = experience->earnedExperience();
    return r;
}

eng::Sequence GameManager::EndGame() {
    // Real time, because the run may end while the time scale is 0, and a wait in game time would
    // then never finish.
    co_await eng::WaitForSecondsRealtime{kEndDelay};
    // Must come before the next wait, which counts game seconds and needs a running clock; that
    // second gives the fade time to show before the scene changes.
    engine().time().setTimeScale(1);
    if (LoadScreenController* fader = loadScreen(engine())) fader->FadeIn();
    co_await eng::WaitForSeconds{1.0};
    engine().loadScene(kResultsScene);
}

DataEndGame* GameManager::dataEndGame() const {
    eng::GameObject* o = engine().find("Data");
    return o ? o->getComponent<DataEndGame>() : nullptr;
}

}  // namespace vastyn
