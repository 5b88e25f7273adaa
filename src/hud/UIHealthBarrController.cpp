/*
 * Passes health changes to the shared trailing-bar logic, with this object as owner of the
 * sequence that a loss starts.
 */
#include "hud/UIHealthBarrController.hpp"

namespace vastyn {

void UIHealthBarrController::UpdateHealthBarrMinus(int full, int current) {
    _trail.loss(*this, imageHealthBarr.get(), imageEffect, full, current);
}

void UIHealthBarrController::UpdateHealthBarrPlus(int full, int current) {
    _trail.gain(imageHealthBarr.get(), imageEffect.get(), full, current);
}

}  // namespace vastyn
