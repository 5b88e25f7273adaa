#pragma once

#include <array>
#include <string>
#include <vector>

#include "assetgen/JsonCursor.hpp"

namespace assetgen {

struct Bounds {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One primitive of a part, in the part's own pixel coordinates (y up). Pixels are filled
// where their centre lies inside, with no anti-aliasing, so edges stay crisp.
class Shape {
public:
    enum class Kind { Box, Ellipse, Capsule, Line, Polygon, Arc, Text };

    // Reads whichever one of box, ellipse, circle, capsule, line, polygon, arc or text
    // the part has, plus its radius and rotate keys.
    static Shape parse(const JsonCursor& part);

    bool contains(double x, double y) const;
    Bounds bounds() const;
    Kind kind() const { return kind_; }

private:
    Kind kind_ = Kind::Box;
    std::array<double, 6> v_{};   // meaning depends on the kind
    double radius_ = 0;           // corner radius of a box
    double cosR_ = 1, sinR_ = 0;  // rotation of a box or ellipse about its centre
    std::vector<std::array<double, 2>> points_;
    std::string text_;  // a text's letters, in the 5 x 7 pixel font
};

}  // namespace assetgen
