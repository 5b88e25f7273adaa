#pragma once

#include "platform/core/Math.hpp"

namespace eng {

// One change of one pointer: a finger, the mouse's left button, or a pointer
// the keyboard or a game controller makes for an on-screen control. Positions
// are screen pixels, y up from the bottom-left of the game area.
struct PointerEvent {
    enum class Phase { Down, Move, Up, Cancel };

    // The mouse is -1, fingers count from 0, synthesised pointers from 1000.
    int pointerId = 0;
    Phase phase = Phase::Down;
    Vec2 position;
};

constexpr int kMousePointerId = -1;
constexpr int kFirstVirtualPointerId = 1000;

}  // namespace eng
