/*
 * Turns touches on the attack joystick's area into an aim direction and into events for aiming and
 * firing. A press or a drag starts the aiming, further drags move the knob and compare the
 * finger's distance with the firing radius, and a lifted finger, an empty magazine or EndAiming
 * stops it. The handlers set the target aim, and onUpdate draws the smoothed aim towards it. They
 * heed the shared input lock, except that a touch during a reload stops the reload and opens the
 * lock.
 */
#include "hud/JoystickAttack.hpp"

#include <algorithm>

#include "hud/IAttackMagazine.hpp"
#include "hud/IReloadAnimation.hpp"
#include "hud/InterfaceController.hpp"
#include "hud/StickMath.hpp"
#include "platform/input/PointerEvent.hpp"

namespace vastyn {

namespace {
constexpr float kSmoothing = 7.0f;
constexpr float kFiringSmoothing = 0.55f;
}  // namespace

void JoystickAttack::onCreate() {
    // Overwrites the authored world units with pixels, so it must run once only, and before
    // onStart derives the firing radius from the result.
    maxDistanceGoalStick = stick::worldToScreenDistance(engine(), maxDistanceGoalStick);
    _screenHeight = stick::screenHeight(engine());
    if (trCirculeStick) _startStickPosition = trCirculeStick->anchoredPosition();
    findPlayer();
}

void JoystickAttack::onStart() {
    // A range of 150 pixels gives r = 100 and a squared radius of 10000, which onDrag compares
    // without taking a root.
    const float r = maxDistanceGoalStick / 1.5f;
    attackDistance = r * r;
    findPlayer();
}

void JoystickAttack::findPlayer() {
    // Called again at later steps because the hero may not exist yet when this component is
    // created.
    if (_trPlayer) return;
    _trPlayer = engine().find("_Player");
    if (_trPlayer) _playerAnimation = _trPlayer->getComponent<IReloadAnimation>();
}

void JoystickAttack::followScreenSize() {
    const float h = stick::screenHeight(engine());
    if (h == _screenHeight || _screenHeight <= 0) return;
    // The firing radius is stored squared and so scales by k twice. If the height halves, a range
    // of 150 becomes 75 and 10000 becomes 2500, still (75 / 1.5)^2. This runs on a press, so a
    // resize during a drag waits for the next one.
    const float k = h / _screenHeight;
    maxDistanceGoalStick *= k;
    attackDistance *= k * k;
    _screenHeight = h;
}

eng::Vec2 JoystickAttack::restScreenPosition() const {
    return trCirculeStick ? stick::restScreenPosition(*trCirculeStick, _startStickPosition)
                          : eng::Vec2{};
}

// Raises no event itself; the handlers here raise the matching one after the call.
void JoystickAttack::setAttack(bool value) {
    _attack = value;
    _directionLerpSmoothing = value ? kFiringSmoothing : 1.0f;
}

bool JoystickAttack::hasBullets() const {
    return !managerWeapons || managerWeapons->currentBulletsInMagazine() >= 1;
}

bool JoystickAttack::reloading() {
    findPlayer();
    return _playerAnimation && _playerAnimation->reloadAmmo();
}

void JoystickAttack::stopReload() {
    if (_playerAnimation) _playerAnimation->StopReloadAmmo();
}

void JoystickAttack::beginAiming(eng::Vec2 pointer) {
    _aiming = true;
    if (trCirculeStick && trGoalStick)
        stick::jumpTo(trCirculeStick->transform(), trGoalStick->transform(), pointer);
    findPlayer();
    // The aim starts along the hero's facing.
    const eng::Vec3 facing = _trPlayer ? _trPlayer->transform().right() : eng::Vec3{1, 0, 0};
    // Target and smoothed aim are set together, so the aim starts here at once and does not glide
    // over from the previous one.
    _direction = {facing.x, facing.y, 0};
    _currentDirection = _direction;
    StartAimingEvent.raise();
}

void JoystickAttack::endAiming() {
    _aiming = false;
    if (trCirculeStick && trGoalStick)
        stick::returnToRest(*trCirculeStick, trGoalStick->transform(), _startStickPosition);
    // The smoothed aim is not reset: onUpdate lets it shrink towards this zero target.
    _direction = {};
    // A running attack ends first, so EndAttackEvent comes before EndAimingEvent.
    if (_attack) {
        setAttack(false);
        EndAttackEvent.raise();
    }
    EndAimingEvent.raise();
}

void JoystickAttack::EndAiming() {
    if (_aiming) endAiming();
}

void JoystickAttack::onPointerDown(const eng::PointerEventData& data) {
    // The desktop mouse aims through its own adapter, from the hero towards the pointer.
    if (data.pointerId == eng::kMousePointerId) return;
    if (!hasBullets()) return;
    followScreenSize();
    if (InterfaceController::clickAvailable) {
        beginAiming(data.position);
    } else if (reloading()) {
        // Touching the joystick interrupts a running reload.
        stopReload();
        beginAiming(data.position);
        InterfaceController::clickAvailable = true;
    }
}

void JoystickAttack::onDrag(const eng::PointerEventData& data) {
    if (data.pointerId == eng::kMousePointerId) return;
    const bool bullets = hasBullets();
    if (bullets && InterfaceController::clickAvailable) {
        // The aiming may have ended with the finger still down. This drag only restarts it: the
        // base jumps to the finger, so there is no pull to judge until the next drag.
        if (!_aiming) {
            beginAiming(data.position);
            return;
        }
        if (!trCirculeStick || !trGoalStick) return;
        // Firing is judged by the finger's own distance from the base, not by the knob's, which is
        // capped at the range.
        const eng::Vec2 base = trCirculeStick->transform().position().xy();
        const eng::Vec2 offset =
            stick::placeKnob(trCirculeStick->transform(), trGoalStick->transform(), data.position,
                             maxDistanceGoalStick);
        // Strict both ways: exactly on the radius changes nothing.
        const float r2 = (data.position - base).sqrLength();
        if (!_attack && r2 > attackDistance) {
            setAttack(true);
            StartAttackEvent.raise();
        } else if (_attack && r2 < attackDistance) {
            setAttack(false);
            EndAttackEvent.raise();
        }
        eng::Vec2 a = stick::normalizedOrZero(offset);
        // Keeps the sideways part at half or more: a pull of (0.28, 0.96) aims along (0.5, 0.96),
        // which is not normalised again.
        if (a.x < 0)
            a.x = std::clamp(a.x, -1.0f, -0.5f);
        else if (a.x > 0)
            a.x = std::clamp(a.x, 0.5f, 1.0f);
        // Straight up or down keeps the aim it had: the weapon never points vertically.
        if (a.x == 0)
            _direction = _currentDirection;
        else
            _direction = {a.x, a.y, 0};
        return;
    }
    if (bullets && !InterfaceController::clickAvailable && reloading()) {
        stopReload();
        beginAiming(data.position);
        InterfaceController::clickAvailable = true;
        return;
    }
    // Reached without bullets, or with input locked and no reload running: the aiming ends
    // although the finger is still down.
    if (_aiming) endAiming();
}

void JoystickAttack::onPointerUp(const eng::PointerEventData& data) {
    if (data.pointerId == eng::kMousePointerId) return;
    // With input locked, lifting the finger leaves the aiming as it is.
    if (_aiming && InterfaceController::clickAvailable) endAiming();
}

void JoystickAttack::onUpdate() {
    // A frame of 0.02 s moves the aim 0.14 of the remaining way, or 0.077 while firing. The upper
    // limit keeps a long frame from overshooting the target.
    const float t =
        std::clamp(engine().time().deltaTime() * kSmoothing * _directionLerpSmoothing, 0.0f, 1.0f);
    _currentDirection.x += (_direction.x - _currentDirection.x) * t;
    _currentDirection.y += (_direction.y - _currentDirection.y) * t;
    _currentDirection.z = 0;
}

void JoystickAttack::remapRefs(eng::RefRemap& remap) {
    remap(managerWeapons);
    remap(trCirculeStick);
    remap(trGoalStick);
}

}  // namespace vastyn
