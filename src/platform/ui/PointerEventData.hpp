#pragma once

#include "platform/core/Math.hpp"

namespace eng {

// What a pointer handler is told: the pointer, where it is now and where it
// went down, in screen pixels (y up from the bottom-left).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event of this pointer
};

}  // namespace eng
