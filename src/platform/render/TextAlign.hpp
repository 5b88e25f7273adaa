#pragma once

namespace eng {

// Where a text sits in its rectangle (and how wrapped lines line up).
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 1 centre, 2 right.
inline int horizontalOf(TextAlign a) {
    return static_cast<int>(a) % 3;
}
// 0 upper, 1 middle, 2 lower.
inline int verticalOf(TextAlign a) {
    return static_cast<int>(a) / 3;
}

}  // namespace eng
