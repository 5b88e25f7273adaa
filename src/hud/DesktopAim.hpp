#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class JoystickAttack;

// The mouse and the controller's right stick on the attack joystick, through
// a finger of their own on it, so they go through the same code as a touch:
// holding the left button aims from the hero towards the pointer with the
// knob pulled past the firing radius, so it fires; releasing stops. The right
// stick aims with the knob inside the radius; the right trigger fires (along
// the stick, or the hero's facing).
class DesktopAim : public eng::Behaviour<DesktopAim> {
public:
    static constexpr int kMouseFinger = 1900;
    static constexpr int kPadFinger = 1901;
    static constexpr float kStickDeadZone = 0.25f;
    static constexpr float kTriggerPressed = 0.5f;
    // The stick's pull without the trigger, inside the firing radius (2/3 of the range).
    static constexpr float kAimPull = 0.5f;

    eng::Ref<JoystickAttack> joystickAttack;
    // Presses on these panels aim; presses on buttons stay theirs.
    eng::Ref<eng::GameObject> movementPanel;

    void onUpdate() override;
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    struct Finger {
        bool down = false;
        eng::Vec2 at;
    };
    void press(Finger& f, int id, eng::Vec2 target);
    void release(Finger& f, int id);
    bool aimsFrom(eng::Vec2 screen) const;
    // The hero's weapon hand on the screen.
    eng::Vec2 heroOnScreen() const;
    eng::Vec2 heroFacing() const;

    Finger _mouse, _pad;
    eng::Vec2 _mousePosition;
    eng::Vec2 _mouseDirection{1, 0};
};

}  // namespace vastyn
