#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Color.hpp"

namespace eng {

// A copy of drawn pixels, 0xAARRGGBB, rows from the top.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Color colorAt(int x, int y) const {
        uint32_t p = at(x, y);
        return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f,
                (p >> 24) / 255.0f};
    }
};

}  // namespace eng
