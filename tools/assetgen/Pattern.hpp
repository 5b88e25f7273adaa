#pragma once

#include <cstdint>
#include <optional>

#include "assetgen/JsonCursor.hpp"
#include "assetgen/Palette.hpp"

namespace assetgen {

// A texture painted inside a part: stripes, bricks, speckle, checks, dots or a dithered
// gradient. Evaluated in the part's own coordinates, so it moves and turns with it.
class Pattern {
public:
    enum class Kind { Stripes, Bricks, Speckle, Checker, Dots, Gradient };

    static Pattern parse(const JsonCursor& c, const Palette& palette, uint32_t seedBase);

    // The tone (0..2) a pixel at local (x, y) gets when the part alone would give it
    // `tone`; nothing where the pattern leaves the pixel alone. colorOverride() tells
    // whether the tone indexes another ramp.
    std::optional<int> apply(double x, double y, int tone) const;
    const ColorRef* colorOverride() const { return hasColor_ ? &color_ : nullptr; }

private:
    bool hit(double x, double y) const;

    Kind kind_ = Kind::Stripes;
    bool axisX_ = false;  // stripes and gradients run along x
    double period_ = 4;
    double width_ = 1;
    double offset_ = 0;
    double sizeX_ = 8, sizeY_ = 4;
    double offsetY_ = 0;
    double density_ = 0.1;
    bool stagger_ = false;
    double from_ = 0, to_ = 1;
    uint32_t seed_ = 0;
    int shift_ = -1;
    bool hasColor_ = false;
    ColorRef color_;
};

}  // namespace assetgen
