/*
 * Passes energy changes to the shared trailing-bar logic, with this object as owner of the
 * sequence a loss starts.
 */
#include "hud/UIEnergyBarrController.hpp"

namespace vastyn {

void UIEnergyBarrController::UpdateBarrMinus(int full, int current) {
    _trail.loss(*this, imageBarr.get(), imageEffect, full, current);
}

void UIEnergyBarrController::UpdateBarrPlus(int full, int current) {
    _trail.gain(imageBarr.get(), imageEffect.get(), full, current);
}

}  // namespace vastyn
