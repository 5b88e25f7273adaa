#pragma once

#include "platform/core/Math.hpp"

namespace eng {

// The drawable area and the game's part of it. Screen positions, as the UI and
// the camera use them, are pixels of the game's area with y up from its
// bottom-left corner.
struct Screen {
    // The window's drawable size (or the headless surface), in pixels.
    int outputWidth = 1920, outputHeight = 1080;
    // The game's area inside it, from the output's top-left corner: bars fill
    // the rest when the window is narrower than 4:3 or wider than 21:9.
    int viewportX = 0, viewportY = 0;
    int width = 1920, height = 1080;

    static constexpr float kMinAspect = 4.0f / 3.0f;
    static constexpr float kMaxAspect = 21.0f / 9.0f;

    // The area for an output of w x h: all of it for 4:3 to 21:9, else the
    // largest centred part of the nearest allowed shape.
    static Screen fit(int w, int h);

    // An output pixel (x right, y down from the output's top-left) as a screen position.
    Vec2 fromOutput(float x, float y) const {
        return {x - viewportX, static_cast<float>(viewportY + height) - y};
    }
    bool operator==(const Screen&) const = default;
};

}  // namespace eng
