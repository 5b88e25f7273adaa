#pragma once

#include "platform/core/Math.hpp"

namespace vastyn {

// The direction of a shot with sideways offset s: towards the point 10 units
// along the aim d, moved by s at right angles to it, as a unit vector. The aim
// is the joystick's smoothed one and need not be of unit length; a direction
// too short to tell is (0, 0).
inline eng::Vec2 spreadDirection(eng::Vec2 d, float s) {
    const eng::Vec2 v{d.x * 10 - d.y * s, d.y * 10 + d.x * s};
    const float length = v.length();
    return length > 0.00001f ? v / length : eng::Vec2{};
}

}  // namespace vastyn
