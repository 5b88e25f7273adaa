/*
 * Reports the revival panel's state, countdown text and bar as JSON.
 */
#include "core/RevivalReport.hpp"

#include "core/RebornController.hpp"

namespace vastyn {

nlohmann::json revivalReport(eng::Engine& engine) {
    auto* reborn = engine.findComponent<RebornController>();
    if (!reborn) return nullptr;
    // A missing label gives null, which stays distinct from the empty text left by the countdown's
    // last tick.
    return {{"state", RebornController::stateName(reborn->state())},
            {"text", reborn->textTimer ? nlohmann::json(reborn->textTimer->text()) : nullptr},
            {"fill", reborn->imageTimerBarr ? nlohmann::json(reborn->imageTimerBarr->fillAmount())
                                            : nullptr}};
}

}  // namespace vastyn
