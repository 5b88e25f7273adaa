#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class IControllablePlayer;
class JoystickAttack;
class JoystickMovement;

// Drives the hero's body from the movement joystick on every physics step,
// faster while he climbs, and shows his weapon and the spread indicator while
// the player aims.
class PlayerController : public eng::Behaviour<PlayerController> {
public:
    // Both found under "Canvases/CanvasPanel" when not set.
    eng::Ref<JoystickMovement> _joystickMovement;
    eng::Ref<JoystickAttack> _joystickAttack;
    // Base running speed, world units per second.
    float speed = 5.0f;
    // Read by the legs animation to choose the running cycle.
    bool run = true;
    // While set the scripted moves own the body; nothing here touches it.
    bool stopMove = false;
    eng::Vec2 oldPosition;
    float currentSpeed = 0;
    // Half of speed, added while the hero rises (up a stair ramp).
    float plusForSpeed = 0;
    // A rise in one step that counts as climbing. Box2D settles a resting
    // contact by a few thousandths of a unit per step, which is no climb; the
    // shallowest flight rises about 0.03 per step at running speed.
    static constexpr float kClimbRise = 0.005f;

    bool moving() const;
    // True: the player asks to take stairs up.
    bool switcherStairs() const;

    // Replaces the body being driven.
    void SetIPlayerControllable(IControllablePlayer* body);
    IControllablePlayer* iPlayerControllable() const { return _iPlayerControllable.get(); }

    void StartAiming();
    void EndAiming();

    void onStart() override;
    void onFixedUpdate() override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    eng::Ref<IControllablePlayer> _iPlayerControllable;
    eng::Ref<eng::GameObject> _goWeaponPoint;
    eng::Ref<eng::GameObject> _goIndicatorDispersion;
};

}  // namespace vastyn
