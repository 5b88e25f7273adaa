#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class JoystickAttack;

// Turns the weapon in the hero's hands ("WeaponPoint", with its shot point)
// along the aim each frame. Aiming left it is mirrored top to bottom as well,
// so it is never drawn upside down, whichever way the hero faces.
class SpritePlayerWeapon : public eng::Behaviour<SpritePlayerWeapon> {
public:
    // Found at its place in the controls when not set.
    eng::Ref<JoystickAttack> joystickAttack;

    // After the joystick has smoothed this frame's aim.
    int executionOrder() const override { return 10; }
    // Shown as the aiming begins: posed at once, not a frame late along the last aim.
    void onEnable() override;
    void onUpdate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // The pose for the aim d.
    void Aim(eng::Vec2 d);
};

}  // namespace vastyn
