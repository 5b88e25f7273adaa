#pragma once

#include <string_view>

#include "assetgen/Image.hpp"

namespace assetgen {

// A 5 x 7 pixel font for the contact sheet's labels; letters print as capitals.
class BitmapFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;

    // Draws text with its top-left at (x, y), each font pixel a scale x scale block.
    static void draw(Image& image, int x, int y, std::string_view text, Rgba color, int scale = 1);
    // Whether the font has `ch` (letters in either case, digits, a few signs).
    static bool hasGlyph(char ch);
    // Whether pixel (column, row) of `ch` is set; row 0 is the top. False outside the glyph.
    static bool pixel(char ch, int column, int row);
    static int width(std::string_view text, int scale = 1) {
        return static_cast<int>(text.size()) * kAdvance * scale;
    }
};

}  // namespace assetgen
