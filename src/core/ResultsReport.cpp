/*
 * Describes the results screen as JSON from what its widgets currently show and from the
 * controller's own totals, without touching either.
 */
#include "core/ResultsReport.hpp"

#include <string>

#include "core/EndGameController.hpp"

namespace vastyn {
namespace {

// Tests the whole hierarchy, so a row under a hidden parent counts as hidden, as does an empty
// reference.
bool shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The number a text shows, or null while its row is hidden.
nlohmann::json number(const eng::Ref<eng::GameObject>& row, const eng::Ref<eng::Text>& text) {
    if (!shown(row) || !text) return nullptr;
    // The number is parsed back from the label: "120" gives 120. Text that does not start with a
    // number, or is too large for an int, makes stoi throw and is reported as it stands.
    try {
        return std::stoi(text->text());
    } catch (const std::exception&) {
        return text->text();
    }
}

// A missing button gives false for both fields, so the report keeps its shape.
nlohmann::json button(const eng::Ref<eng::GameObject>& o) {
    const eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
    return {{"shown", shown(o)}, {"interactable", b && b->interactable()}};
}

}  // namespace

nlohmann::json resultsReport(eng::Engine& engine) {
    const EndGameController* c = engine.findComponent<EndGameController>();
    if (!c) return nullptr;
    nlohmann::json fill = nullptr;
    if (shown(c->goLevelBar) && c->imageLevelBar) fill = c->imageLevelBar->fillAmount();
    return {{"victory", c->victory()},
            {"step", EndGameController::stepName(c->step())},
            {"starsOld", c->starsOld()},
            {"starsNew", c->starsNew()},
            {"coins", c->countCoins()},
            {"details", c->countDetails()},
            {"experienceShown", number(c->goExperience, c->textExperience)},
            {"heroLevelShown", number(c->goLevelBar, c->textLevel)},
            {"barFill", fill},
            {"buttons",
             {{"x2", button(c->goButtonX2)},
              {"mainMenu", button(c->goButtonMainMenu)},
              {"repeat", button(c->goButtonRepeat)}}},
            {"x2Done", c->x2Done()}};
}

}  // namespace vastyn
