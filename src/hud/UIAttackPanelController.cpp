/*
 * Swaps the joystick field's sprite as an attack starts and ends. Creation subscribes both
 * handlers to the joystick's events, and they do nothing without an image.
 */
#include "hud/UIAttackPanelController.hpp"

#include "hud/JoystickAttack.hpp"

namespace vastyn {

void UIAttackPanelController::onCreate() {
    auto* joystick = gameObject().getComponent<JoystickAttack>();
    // Without a joystick on this object nothing is subscribed, and the sprite changes only through
    // direct calls.
    if (!joystick) return;
    joystick->StartAttackEvent.subscribe(this, [this] { StartAttack(); });
    joystick->EndAttackEvent.subscribe(this, [this] { EndAttack(); });
}

void UIAttackPanelController::StartAttack() {
    if (imageJoystickField) imageJoystickField->setSprite(spriteJoystickFieldFire);
}

void UIAttackPanelController::EndAttack() {
    if (imageJoystickField) imageJoystickField->setSprite(spriteJoystickFieldNotFire);
}

void UIAttackPanelController::remapRefs(eng::RefRemap& remap) {
    remap(imageJoystickField);
}

}  // namespace vastyn
