/*
 * Shows the outcome of a run and leads back to the menu. onStart starts the fader, reads
 * DataEndGame from the "Data" object and fills the canvas; the button then goes through MainMenu
 * to DelayMainMenu, which loads the menu scene. Objects that are not found are skipped, and
 * without run data the screen shows a defeat with zero counts.
 */
#include "scenes/ResultsSummary.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataEndGame.hpp"
#include "core/LoadScreenController.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScenes.hpp"

namespace vastyn {
namespace {

LoadScreenController* fader(eng::Engine& e) {
    eng::GameObject* canvas = e.find("MainCanvas");
    return canvas ? canvas->getComponent<LoadScreenController>() : nullptr;
}

void setText(eng::Engine& e, const char* path, std::string text) {
    eng::GameObject* o = e.find(path);
    if (auto* t = o ? o->getComponent<eng::Text>() : nullptr) t->setText(std::move(text));
}

}  // namespace

std::string ResultsSummary::formatTime(float seconds) {
    // Rounding comes before the split into minutes and seconds, so 59.6 becomes 60 and reads
    // "1:00", not "0:60". A negative time counts as 0.
    long total = std::lround(std::max(0.0f, seconds));
    long s = total % 60;
    return std::to_string(total / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void ResultsSummary::onStart() {
    eng::Engine& e = engine();
    if (LoadScreenController* f = fader(e)) f->FadeOut();
    eng::GameObject* dataObject = e.find("Data");
    DataEndGame* end = dataObject ? dataObject->getComponent<DataEndGame>() : nullptr;
    bool victory = end && end->victory;
    if (eng::GameObject* o = e.find("MainCanvas/Victory")) o->setActive(victory);
    if (eng::GameObject* o = e.find("MainCanvas/Defeat")) o->setActive(!victory);
    setText(e, "MainCanvas/Kills/Value", std::to_string(end ? end->kills : 0));
    setText(e, "MainCanvas/Headshots/Value", std::to_string(end ? end->headshots : 0));
    setText(e, "MainCanvas/Time/Value", formatTime(end ? end->time : 0));
    eng::GameObject* button = e.find("MainCanvas/MainMenu");
    if (auto* b = button ? button->getComponent<eng::Button>() : nullptr)
        b->onClick.subscribe(this, [this] { MainMenu(); });
}

void ResultsSummary::MainMenu() {
    if (_leaving) return;
    // Set before the sequence starts, so a second click during the wait does not load the menu
    // twice.
    _leaving = true;
    startSequence(DelayMainMenu());
}

eng::Sequence ResultsSummary::DelayMainMenu() {
    if (LoadScreenController* f = fader(engine())) f->FadeIn();
    co_await eng::WaitForSeconds{kLoadDelay};
    engine().loadScene(kMenuScene);
}

}  // namespace vastyn
