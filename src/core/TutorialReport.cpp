/*
 * Copies the slide show's current state from its component on "_Game" into a JSON object.
 */
#include "core/TutorialReport.hpp"

#include "core/TutorialScreenShots.hpp"

namespace vastyn {

nlohmann::json tutorialReport(eng::Engine& engine) {
    auto* t = engine.componentAt<TutorialScreenShots>("_Game");
    if (!t) return nullptr;
    return {{"running", t->running()}, {"slide", t->slide()}, {"alpha", t->alpha()}};
}

}  // namespace vastyn
