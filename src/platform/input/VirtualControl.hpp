#pragma once

#include <functional>
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/input/InputAction.hpp"
#include "platform/input/Key.hpp"

namespace eng {

// Where a synthesised finger goes down, in screen pixels; none while the
// control cannot be used (hidden, or its scene is gone).
using ScreenAnchor = std::function<std::optional<Vec2>()>;

// An on-screen joystick driven by keys or a controller stick: while a
// direction is held a finger goes down at the anchor and moves `radius`
// pixels that way; it lifts when the direction is let go.
struct VirtualStick {
    // Actions giving the direction; Count leaves one out.
    InputAction left = InputAction::Count, right = InputAction::Count;
    InputAction up = InputAction::Count, down = InputAction::Count;
    GamepadStick stick = GamepadStick::None;
    ScreenAnchor anchor;
    float radius = 100;
};

// An on-screen button pressed by an action: a finger down at the anchor while
// the action is held, up (a click) when it is let go.
struct VirtualButton {
    InputAction action = InputAction::Action;
    ScreenAnchor anchor;
};

}  // namespace eng
