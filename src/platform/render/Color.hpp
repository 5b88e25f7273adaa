/*
 * A four-float colour usable in constant expressions, with tinting channel by channel and
 * construction from a packed number; nothing here clamps the channels.
 */
#pragma once

#include <cstdint>

namespace eng {

// Linear 0..1 colour with straight (not premultiplied) alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB and an alpha in 0..1.
    static constexpr Color hex(uint32_t rgb, float alpha = 1) {
        // 0xff8000 gives r 1, g 128 / 255 or about 0.502, and b 0. Bits above the lowest 24 are
        // ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace eng
