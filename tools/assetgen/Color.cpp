/*
 * Parses hex colours and blends one colour over another.
 */
#include "assetgen/Color.hpp"

#include <cmath>

namespace assetgen {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Takes "#rrggbb" or "#rrggbbaa" in either case; "#80ff00" gives 128, 255, 0 with alpha 255.
std::optional<Rgba> parseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]);
        int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Colours are not premultiplied by alpha. White at alpha 128 over opaque black gives da = 127 and
// outA = 255, so each channel is (255 * 128 + 127) / 255 = 128. The early returns leave sa at 1 or
// more, so outA is never zero.
Rgba blendOver(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) {
        return src;
    }
    if (src.a == 0) {
        return dst;
    }
    // Integer maths keeps the result identical on every machine.
    int sa = src.a;
    int da = dst.a * (255 - sa) / 255;
    int outA = sa + da;
    auto mix = [&](int s, int d) {
        return static_cast<uint8_t>((s * sa + d * da + outA / 2) / outA);
    };
    return Rgba{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
                static_cast<uint8_t>(outA)};
}

}  // namespace assetgen
