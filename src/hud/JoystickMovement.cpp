/*
 * Turns touches on the movement joystick's area into a run direction, left or right, and a stairs
 * switch. A press brings the joystick under the finger, and drags set the direction, the moving
 * flag and the switch. Lifting the finger clears the direction and the flag, while the switch
 * keeps its last value.
 */
#include "hud/JoystickMovement.hpp"

#include "hud/InterfaceController.hpp"
#include "hud/StickMath.hpp"
#include "hud/UIMovementPanelController.hpp"
#include "platform/input/PointerEvent.hpp"

namespace vastyn {

void JoystickMovement::onCreate() {
    _uiMovementPanelController = gameObject().getComponent<UIMovementPanelController>();
    maxDistanceGoalStick = stick::worldToScreenDistance(engine(), maxDistanceGoalStick);
    _screenHeight = stick::screenHeight(engine());
    if (trCirculeStick) _startStickPosition = trCirculeStick->anchoredPosition();
}

void JoystickMovement::followScreenSize() {
    const float h = stick::screenHeight(engine());
    if (h == _screenHeight || _screenHeight <= 0) return;
    // Scales the range in proportion to the height: 150 pixels at 1080 become 100 at 720.
    maxDistanceGoalStick *= h / _screenHeight;
    _screenHeight = h;
}

eng::Vec2 JoystickMovement::restScreenPosition() const {
    return trCirculeStick ? stick::restScreenPosition(*trCirculeStick, _startStickPosition)
                          : eng::Vec2{};
}

void JoystickMovement::setStairsUp(bool value) {
    _stairsUp = value;
    // The view is told on each call, even when the value is the same; without a view only the flag
    // changes.
    if (_uiMovementPanelController) _uiMovementPanelController->SwitchDirectionStairs(value);
}

void JoystickMovement::onPointerDown(const eng::PointerEventData& data) {
    // The desktop mouse aims; it does not run the hero.
    if (data.pointerId == eng::kMousePointerId) return;
    if (!InterfaceController::clickAvailable || !trCirculeStick || !trGoalStick) return;
    followScreenSize();
    stick::jumpTo(trCirculeStick->transform(), trGoalStick->transform(), data.position);
}

void JoystickMovement::onDrag(const eng::PointerEventData& data) {
    if (data.pointerId == eng::kMousePointerId) return;
    if (!InterfaceController::clickAvailable || !trCirculeStick || !trGoalStick) return;
    eng::Vec2 d = stick::placeKnob(trCirculeStick->transform(), trGoalStick->transform(),
                                   data.position, maxDistanceGoalStick);
    // A pull that is exactly level leaves the switch as it was.
    if (d.y > 0)
        setStairsUp(true);
    else if (d.y < 0)
        setStairsUp(false);
    // The vertical part goes before normalising, so x ends up as -1, 0 or 1: an offset of (3, 40)
    // runs as fast as (90, 0).
    d.y = 0;
    d = stick::normalizedOrZero(d);
    _direction = {d.x, 0, 0};
    if (d.x != 0 && !moving) moving = true;
}

void JoystickMovement::onPointerUp(const eng::PointerEventData& data) {
    // Not gated by the input lock: a finger lifted during an action must stop the run.
    if (data.pointerId == eng::kMousePointerId) return;
    // Without both stick parts nothing is moved back, but the run below still stops.
    if (trCirculeStick && trGoalStick)
        stick::returnToRest(*trCirculeStick, trGoalStick->transform(), _startStickPosition);
    moving = false;
    _direction = {};
}

void JoystickMovement::remapRefs(eng::RefRemap& remap) {
    remap(trCirculeStick);
    remap(trGoalStick);
}

}  // namespace vastyn
