/*
 * Picks the up or down sprites for the joystick field and the stairs indicator from a single flag.
 * No direction is stored here.
 */
#include "hud/UIMovementPanelController.hpp"

namespace vastyn {

void UIMovementPanelController::SwitchDirectionStairs(bool upStairs) {
    // Each image is checked on its own, so one can be left unset.
    if (imageJoystickField)
        imageJoystickField->setSprite(upStairs ? spriteJoystickFieldStairsUp
                                               : spriteJoystickFieldStairsDown);
    if (imageIndicatorStairs)
        imageIndicatorStairs->setSprite(upStairs ? spriteIndicatorStairsUp
                                                 : spriteIndicatorStairsDown);
}

void UIMovementPanelController::remapRefs(eng::RefRemap& remap) {
    remap(imageJoystickField);
    remap(imageIndicatorStairs);
}

}  // namespace vastyn
