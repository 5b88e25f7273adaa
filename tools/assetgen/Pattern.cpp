/*
 * Reads a pattern from JSON and then decides, pixel by pixel, which tone it paints. parse() checks
 * the sizes that hit() and apply() later divide or wrap by. apply() asks hit() whether the pixel
 * is covered, then picks a tone by gradient, by override colour or by shift. The result depends
 * only on the coordinates, the incoming tone and the parsed settings, so drawing order does not
 * matter.
 */
#include "assetgen/Pattern.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// fmod keeps the sign of v, so a negative remainder is lifted by one period: wrap(-1, 4) is 3.
// This lets patterns run evenly across zero.
double wrap(double v, double period) {
    double m = std::fmod(v, period);
    return m < 0 ? m + period : m;
}

// Gives the same bits for the same cell and seed on every run. Unsigned arithmetic makes the
// overflowing products well defined, and negative cells convert cleanly.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h = (h ^ (h >> 13)) * 0x27D4EB2Fu;
    return h ^ (h >> 16);
}

// 4 x 4 ordered dither thresholds in [0, 1).
double bayer(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step centres the thresholds, from 1/32 to 31/32, so a fraction of 0 never passes.
    // Masking with 3 repeats the matrix for negative coordinates too.
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace

Pattern Pattern::parse(const JsonCursor& c, const Palette& palette, uint32_t seedBase) {
    Pattern p;
    auto kind = c.string("kind", "");
    if (kind == "stripes") {
        p.kind_ = Kind::Stripes;
        auto axis = c.string("axis", "y");
        if (axis != "x" && axis != "y") c.at("axis").fail("axis is \"x\" or \"y\"");
        p.axisX_ = axis == "x";
        p.period_ = c.number("period", 4);
        p.width_ = c.number("width", 1);
        p.offset_ = c.number("offset", 0);
        if (p.period_ <= 0) c.at("period").fail("period must be positive");
    } else if (kind == "bricks") {
        p.kind_ = Kind::Bricks;
        auto size = c.at("size").pair();
        p.sizeX_ = size[0];
        p.sizeY_ = size[1];
        p.width_ = c.number("mortar", 1);
        p.offset_ = c.number("offset", 0);
        p.offsetY_ = c.number("offsetY", 0);
        if (p.sizeX_ <= 0 || p.sizeY_ <= 0) c.at("size").fail("brick size must be positive");
    } else if (kind == "speckle") {
        p.kind_ = Kind::Speckle;
        p.density_ = c.number("density", 0.1);
        p.sizeX_ = p.sizeY_ = c.number("size", 1);
        if (p.sizeX_ <= 0) c.at("size").fail("size must be positive");
    } else if (kind == "checker") {
        p.kind_ = Kind::Checker;
        p.sizeX_ = p.sizeY_ = c.number("size", 2);
        if (p.sizeX_ <= 0) c.at("size").fail("size must be positive");
    } else if (kind == "dots") {
        p.kind_ = Kind::Dots;
        auto spacing = c.at("spacing").pair();
        p.sizeX_ = spacing[0];
        p.sizeY_ = spacing[1];
        p.width_ = c.number("size", 1);
        p.stagger_ = c.boolean("stagger", false);
        auto offset = c.find("offset");
        if (offset) {
            auto o = offset->pair();
            p.offset_ = o[0];
            p.offsetY_ = o[1];
        }
        if (p.sizeX_ <= 0 || p.sizeY_ <= 0) c.at("spacing").fail("spacing must be positive");
    } else if (kind == "gradient") {
        p.kind_ = Kind::Gradient;
        auto axis = c.string("axis", "y");
        if (axis != "x" && axis != "y") c.at("axis").fail("axis is \"x\" or \"y\"");
        p.axisX_ = axis == "x";
        p.from_ = c.at("from").number();
        p.to_ = c.at("to").number();
        // Equal ends would make apply() divide by zero.
        if (p.from_ == p.to_) c.at("to").fail("from and to must differ");
    } else {
        c.at("kind").fail("kind is stripes, bricks, speckle, checker, dots or gradient");
    }
    // The recipe's seed is added to the caller's base, so patterns with different bases differ
    // even when the recipe gives no seed.
    p.seed_ = seedBase + static_cast<uint32_t>(c.integer("seed", 0));
    if (auto color = c.find("color")) {
        p.hasColor_ = true;
        p.color_ = palette.resolve(*color);
        if (c.has("shift")) c.at("shift").fail("give either color or shift, not both");
    }
    // The default moves a pixel one tone towards shadow.
    p.shift_ = c.integer("shift", -1);
    c.finish();
    return p;
}

bool Pattern::hit(double x, double y) const {
    switch (kind_) {
        case Kind::Stripes:
            return wrap((axisX_ ? x : y) - offset_, period_) < width_;
        case Kind::Bricks: {
            double yy = y - offsetY_;
            int row = static_cast<int>(std::floor(yy / sizeY_));
            if (wrap(yy, sizeY_) < width_) return true;
            // Odd rows move by half a brick: with width 8 and mortar 1, the vertical joint starts
            // at x = 0 in even rows and at x = 4 in odd ones.
            double shift = (row & 1) ? sizeX_ / 2 : 0;
            return wrap(x - offset_ + shift, sizeX_) < width_;
        }
        case Kind::Speckle: {
            int cx = static_cast<int>(std::floor(x / sizeX_));
            int cy = static_cast<int>(std::floor(y / sizeY_));
            // The low 24 bits are compared with density scaled to the same range: 0.1 fills about
            // one cell in ten, 0 none and 1 all of them.
            return (hash(cx, cy, seed_) & 0xFFFFFF) < density_ * 0x1000000;
        }
        case Kind::Checker: {
            int cx = static_cast<int>(std::floor(x / sizeX_));
            int cy = static_cast<int>(std::floor(y / sizeY_));
            return ((cx + cy) & 1) != 0;
        }
        case Kind::Dots: {
            double yy = y - offsetY_;
            int row = static_cast<int>(std::floor(yy / sizeY_));
            double shift = (stagger_ && (row & 1)) ? sizeX_ / 2 : 0;
            return wrap(x - offset_ + shift, sizeX_) < width_ && wrap(yy, sizeY_) < width_;
        }
        case Kind::Gradient:
            return true;
    }
    return false;
}

std::optional<int> Pattern::apply(double x, double y, int tone) const {
    if (!hit(x, y)) {
        return std::nullopt;
    }
    if (kind_ == Kind::Gradient) {
        // Maps the span onto 0..2. From 0 to 8, x = 3 gives 0.75, so the tone is 0, raised to 1 at
        // the 12 of 16 dither cells whose threshold is below 0.75.
        double u = std::clamp(((axisX_ ? x : y) - from_) / (to_ - from_), 0.0, 1.0) * 2.0;
        int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        int t = static_cast<int>(std::floor(u)) + (u - std::floor(u) > bayer(px, py) ? 1 : 0);
        return std::clamp(t, 0, 2);
    }
    if (hasColor_) {
        // A fixed tone of the override colour wins; otherwise the part's own tone is kept and used
        // on the other ramp.
        return color_.tone >= 0 ? color_.tone : tone;
    }
    return std::clamp(tone + shift_, 0, 2);
}

}  // namespace assetgen
