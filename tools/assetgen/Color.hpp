#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace assetgen {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba&) const = default;
};

// "#rrggbb" or "#rrggbbaa"; nothing for anything else.
std::optional<Rgba> parseHexColor(std::string_view text);

// Source over destination, straight (not premultiplied) alpha.
Rgba blendOver(Rgba dst, Rgba src);

}  // namespace assetgen
