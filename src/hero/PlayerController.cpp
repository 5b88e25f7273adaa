/*
 * Moves the hero by handing the movement joystick's direction and a speed to a controllable body,
 * and ties the aiming visuals to the attack joystick's events. The body is not looked up here:
 * until SetIPlayerControllable supplies one, the fixed step does nothing. Each step compares the
 * body's height with the one stored at the end of the step before to pick the speed.
 */
#include "hero/PlayerController.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/IControllablePlayer.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/JoystickAttack.hpp"
#include "hud/JoystickMovement.hpp"

namespace vastyn {

bool PlayerController::moving() const {
    return _joystickMovement && _joystickMovement->moving;
}

bool PlayerController::switcherStairs() const {
    // With no joystick the answer is true, so stairs are taken up by default.
    return !_joystickMovement || _joystickMovement->switcherStairs();
}

void PlayerController::SetIPlayerControllable(IControllablePlayer* body) {
    _iPlayerControllable = body;
}

void PlayerController::onStart() {
    eng::Engine& e = engine();
    if (!_joystickMovement)
        if (eng::GameObject* o = e.find(controls::kMovementPanel))
            _joystickMovement = o->getComponent<JoystickMovement>();
    if (!_joystickAttack)
        if (eng::GameObject* o = e.find(controls::kAttackPanel))
            _joystickAttack = o->getComponent<JoystickAttack>();
    _goWeaponPoint = gameObject().findChild(hero::kWeaponPoint);
    _goIndicatorDispersion = e.find(hero::kIndicatorDispersion);
    if (_goWeaponPoint) _goWeaponPoint->setActive(false);
    if (_goIndicatorDispersion) _goIndicatorDispersion->setActive(false);

    oldPosition = transform().position().xy();
    currentSpeed = speed;
    // With the default speed of 5 this gives 2.5, so he climbs at 7.5.
    plusForSpeed = speed / 100.0f * 50.0f;
    if (_joystickAttack) {
        _joystickAttack->StartAimingEvent.subscribe(this, [this] { StartAiming(); });
        _joystickAttack->EndAimingEvent.subscribe(this, [this] { EndAiming(); });
    }
}

void PlayerController::onFixedUpdate() {
    if (stopMove || !_iPlayerControllable) return;
    const eng::Vec2 position = _iPlayerControllable->posVec2();
    // Starting again from the base speed keeps the climbing bonus from adding up over successive
    // steps.
    currentSpeed = speed;
    // He rose during the last step: he is climbing a ramp.
    if (position.y > oldPosition.y + kClimbRise) currentSpeed = speed + plusForSpeed;
    const eng::Vec3 d = _joystickMovement ? _joystickMovement->direction() : eng::Vec3{};
    _iPlayerControllable->Move(currentSpeed, {d.x, d.y});
    // Read again after Move, so the next step measures the rise from here.
    oldPosition = _iPlayerControllable->posVec2();
}

void PlayerController::StartAiming() {
    if (_goWeaponPoint) _goWeaponPoint->setActive(true);
    if (_goIndicatorDispersion) _goIndicatorDispersion->setActive(true);
}

void PlayerController::EndAiming() {
    if (_goWeaponPoint) _goWeaponPoint->setActive(false);
    if (_goIndicatorDispersion) _goIndicatorDispersion->setActive(false);
}

void PlayerController::remapRefs(eng::RefRemap& remap) {
    remap(_joystickMovement);
    remap(_joystickAttack);
    remap(_iPlayerControllable);
}

}  // namespace vastyn
