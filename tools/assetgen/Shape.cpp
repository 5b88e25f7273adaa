/*
 * Reads one primitive from JSON, then tells whether a point lies inside it and which rectangle
 * encloses it. parse packs the numbers into v_ in the order of the recipe, and contains and bounds
 * read them back by kind_, so the three must agree on the slots. Polygon points and text letters
 * have members of their own. Rotation is kept as cosine and sine, worked out once in parse rather
 * than for each point tested. bounds may be looser than the shape.
 */
#include "assetgen/Shape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/BitmapFont.hpp"

namespace assetgen {
namespace {

// Each key needs a branch in parse. The last branch there takes whatever is left as a polygon, so
// a key added here alone would be read as one.
constexpr const char* kShapeKeys[] = {"box",  "ellipse", "circle", "capsule",
                                      "line", "polygon", "arc",    "text"};

std::vector<double> numbers(const JsonCursor& c, size_t minCount, size_t maxCount,
                            const char* form) {
    // Callers index the result without looking at its size, so the count is settled here.
    if (!c.isArray() || c.size() < minCount || c.size() > maxCount) {
        c.fail(std::string("expected ") + form);
    }
    std::vector<double> out;
    for (size_t i = 0; i < c.size(); ++i) {
        out.push_back(c.at(i).number());
    }
    return out;
}

}  // namespace

Shape Shape::parse(const JsonCursor& part) {
    Shape s;
    int found = 0;
    // The loop goes on after a match, so a second shape key brings found to 2 and is refused
    // below.
    for (const char* key : kShapeKeys) {
        auto c = part.find(key);
        if (!c) continue;
        ++found;
        std::string k = key;
        if (k == "box") {
            auto n = numbers(*c, 4, 4, "[x, y, width, height]");
            if (n[2] <= 0 || n[3] <= 0) c->fail("a box needs a positive width and height");
            s.kind_ = Kind::Box;
            std::copy(n.begin(), n.end(), s.v_.begin());
        } else if (k == "ellipse") {
            auto n = numbers(*c, 4, 4, "[centre x, centre y, radius x, radius y]");
            if (n[2] <= 0 || n[3] <= 0) c->fail("an ellipse needs positive radii");
            s.kind_ = Kind::Ellipse;
            std::copy(n.begin(), n.end(), s.v_.begin());
        } else if (k == "circle") {
            auto n = numbers(*c, 3, 3, "[centre x, centre y, radius]");
            if (n[2] <= 0) c->fail("a circle needs a positive radius");
            s.kind_ = Kind::Ellipse;
            // A circle is an ellipse with equal radii, so contains and bounds need no case for it,
            // and it accepts rotate as well.
            s.v_ = {n[0], n[1], n[2], n[2], 0, 0};
        } else if (k == "capsule") {
            auto n =
                numbers(*c, 5, 6, "[x1, y1, x2, y2, radius] or [x1, y1, x2, y2, radius1, radius2]");
            // A single radius is used for both ends, so contains can blend two radii in either
            // form.
            if (n.size() == 5) n.push_back(n[4]);
            if (n[4] <= 0 || n[5] <= 0) c->fail("a capsule needs positive radii");
            s.kind_ = Kind::Capsule;
            std::copy(n.begin(), n.end(), s.v_.begin());
        } else if (k == "line") {
            auto n = numbers(*c, 5, 5, "[x1, y1, x2, y2, width]");
            if (n[4] <= 0) c->fail("a line needs a positive width");
            // Equal ends would leave the line without a direction. A capsule may have them and is
            // then a disc.
            if (n[0] == n[2] && n[1] == n[3]) c->fail("a line needs two different ends");
            s.kind_ = Kind::Line;
            std::copy(n.begin(), n.end(), s.v_.begin());
        } else if (k == "arc") {
            auto n =
                numbers(*c, 6, 6, "[centre x, centre y, radius, width, from degrees, to degrees]");
            if (n[2] <= 0 || n[3] <= 0) c->fail("an arc needs a positive radius and width");
            s.kind_ = Kind::Arc;
            std::copy(n.begin(), n.end(), s.v_.begin());
        } else if (k == "text") {
            // [x, y, scale, "LETTERS"]: the lower-left corner, the size of a font pixel.
            if (!c->isArray() || c->size() != 4 || !c->at(3).isString())
                c->fail("expected [x, y, scale, \"LETTERS\"]");
            s.kind_ = Kind::Text;
            // The scale must be above zero because contains divides by it.
            s.v_ = {c->at(0).number(), c->at(1).number(), c->at(2).number(1, 64), 0, 0, 0};
            s.text_ = c->at(3).string();
            if (s.text_.empty()) c->fail("a text needs at least one letter");
            for (char ch : s.text_)
                if (ch != ' ' && !BitmapFont::hasGlyph(ch))
                    c->fail(std::string("the pixel font has no letter '") + ch + "'");
        } else {
            s.kind_ = Kind::Polygon;
            if (!c->isArray() || c->size() < 3)
                c->fail("a polygon needs at least three [x, y] points");
            for (size_t i = 0; i < c->size(); ++i) {
                s.points_.push_back(c->at(i).pair());
            }
        }
    }
    if (found != 1) {
        part.fail(
            "a part needs exactly one shape: box, ellipse, circle, capsule, line, polygon, arc or "
            "text");
    }
    // Read after the loop, because whether these keys are allowed depends on the kind found. The
    // radius may exceed the box here; contains limits it.
    if (auto r = part.find("radius")) {
        if (s.kind_ != Kind::Box) r->fail("only a box has a corner radius");
        s.radius_ = r->number(0, 1e6);
    }
    if (auto r = part.find("rotate")) {
        if (s.kind_ != Kind::Box && s.kind_ != Kind::Ellipse)
            r->fail("only a box or an ellipse can be rotated");
        double rad = r->number() * std::numbers::pi / 180.0;
        s.cosR_ = std::cos(rad);
        s.sinR_ = std::sin(rad);
    }
    return s;
}

bool Shape::contains(double x, double y) const {
    switch (kind_) {
        case Kind::Box: {
            double cx = v_[0] + v_[2] / 2, cy = v_[1] + v_[3] / 2;
            double dx = x - cx, dy = y - cy;
            // Turns the point back by the angle instead of turning the box. At 90 degrees the
            // offset (0, 3) becomes (3, 0) and is measured against the width.
            double lx = dx * cosR_ + dy * sinR_;
            double ly = -dx * sinR_ + dy * cosR_;
            double hx = v_[2] / 2, hy = v_[3] / 2;
            // Limited to half the shorter side, so an oversized radius gives fully rounded ends.
            double r = std::min({radius_, hx, hy});
            // How far the point lies beyond the straight part of each side. Only when both are
            // positive is it in a corner, where the circle decides. For a 10 by 6 box with radius
            // 2, the offset (4.5, 2.5) gives 1.5 and 1.5; 4.5 is more than 4, so it is outside.
            double qx = std::abs(lx) - (hx - r), qy = std::abs(ly) - (hy - r);
            if (qx <= 0 || qy <= 0) {
                return std::abs(lx) <= hx && std::abs(ly) <= hy;
            }
            return qx * qx + qy * qy <= r * r;
        }
        case Kind::Ellipse: {
            double dx = x - v_[0], dy = y - v_[1];
            double lx = dx * cosR_ + dy * sinR_;
            double ly = -dx * sinR_ + dy * cosR_;
            double ex = lx / v_[2], ey = ly / v_[3];
            return ex * ex + ey * ey <= 1.0;
        }
        case Kind::Capsule:
        case Kind::Line: {
            double ax = v_[0], ay = v_[1], bx = v_[2], by = v_[3];
            double dx = bx - ax, dy = by - ay;
            double len2 = dx * dx + dy * dy;
            // Place along the segment, 0 at the first end and 1 at the second. A capsule with
            // equal ends has no length and uses the first radius.
            double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
            if (kind_ == Kind::Line) {
                // A line ends flat, square to its direction; the capsule below clamps t instead
                // and gets round ends.
                if (t < 0 || t > 1) return false;
                double px = ax + t * dx - x, py = ay + t * dy - y;
                return px * px + py * py <= v_[4] * v_[4] / 4;
            }
            t = std::clamp(t, 0.0, 1.0);
            // The radius changes evenly along the capsule: radii 4 and 2 give 3 in the middle.
            double r = v_[4] + (v_[5] - v_[4]) * t;
            double px = ax + t * dx - x, py = ay + t * dy - y;
            return px * px + py * py <= r * r;
        }
        case Kind::Arc: {
            double dx = x - v_[0], dy = y - v_[1];
            double d = std::sqrt(dx * dx + dy * dy);
            // The width straddles the radius: radius 10 and width 4 cover distances 8 to 12.
            if (d < v_[2] - v_[3] / 2 || d > v_[2] + v_[3] / 2) return false;
            double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            double from = v_[4], to = v_[5];
            // Tested before the folding below, which would turn 360 into an empty span of 0.
            if (to - from >= 360) return true;
            // The double fmod brings negative differences into 0..360 too, so an arc may cross
            // zero. From 350 to 10 the span is 20, and a point at 5 degrees has rel 15, inside.
            double span = std::fmod(std::fmod(to - from, 360.0) + 360.0, 360.0);
            double rel = std::fmod(std::fmod(a - from, 360.0) + 360.0, 360.0);
            return rel <= span;
        }
        case Kind::Text: {
            const double scale = v_[2];
            const double lx = (x - v_[0]) / scale, ly = (y - v_[1]) / scale;
            // Negatives go first, because the casts below round toward zero and would put -0.5
            // into column 0.
            if (lx < 0 || ly < 0 || ly >= BitmapFont::kGlyphHeight) return false;
            const auto column = static_cast<int>(lx);
            const auto index = static_cast<size_t>(column / BitmapFont::kAdvance);
            if (index >= text_.size()) return false;
            // Font rows run top to bottom; the sprite's y runs up.
            return BitmapFont::pixel(text_[index], column % BitmapFont::kAdvance,
                                     BitmapFont::kGlyphHeight - 1 - static_cast<int>(ly));
        }
        case Kind::Polygon: {
            bool in = false;
            size_t n = points_.size();
            // j trails i by one point and starts at the last, so the closing edge is tested as
            // well.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                auto [xi, yi] = points_[i];
                auto [xj, yj] = points_[j];
                // Counts the edges to the right of the point; an odd count means inside, so areas
                // covered twice become holes. Comparing with > on both ends counts a shared corner
                // once and skips level edges, which would divide by zero. In a square from 0 to 4,
                // the point (2, 2) crosses only the edge at x 4.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                    in = !in;
                }
            }
            return in;
        }
    }
    return false;
}

Bounds Shape::bounds() const {
    switch (kind_) {
        case Kind::Box: {
            double cx = v_[0] + v_[2] / 2, cy = v_[1] + v_[3] / 2;
            // Half the diagonal reaches the corners at any rotation: a 6 by 8 box gives 5.
            double e = std::hypot(v_[2], v_[3]) / 2;
            if (sinR_ == 0) return {v_[0], v_[1], v_[0] + v_[2], v_[1] + v_[3]};
            return {cx - e, cy - e, cx + e, cy + e};
        }
        case Kind::Ellipse: {
            // The larger radius in both directions covers any rotation, at the price of a loose
            // fit.
            double e = std::max(v_[2], v_[3]);
            return {v_[0] - e, v_[1] - e, v_[0] + e, v_[1] + e};
        }
        case Kind::Capsule:
        case Kind::Line: {
            double r = kind_ == Kind::Line ? v_[4] / 2 : std::max(v_[4], v_[5]);
            return {std::min(v_[0], v_[2]) - r, std::min(v_[1], v_[3]) - r,
                    std::max(v_[0], v_[2]) + r, std::max(v_[1], v_[3]) + r};
        }
        case Kind::Arc: {
            // Covers the whole ring, whatever part of it the angles select.
            double r = v_[2] + v_[3] / 2;
            return {v_[0] - r, v_[1] - r, v_[0] + r, v_[1] + r};
        }
        case Kind::Text: {
            const double scale = v_[2];
            return {v_[0], v_[1],
                    v_[0] + static_cast<double>(text_.size()) * BitmapFont::kAdvance * scale,
                    v_[1] + BitmapFont::kGlyphHeight * scale};
        }
        case Kind::Polygon: {
            // Starts from the first point, which exists because parse refuses a polygon with fewer
            // than three.
            Bounds b{points_[0][0], points_[0][1], points_[0][0], points_[0][1]};
            for (auto& p : points_) {
                b.x0 = std::min(b.x0, p[0]);
                b.y0 = std::min(b.y0, p[1]);
                b.x1 = std::max(b.x1, p[0]);
                b.y1 = std::max(b.y1, p[1]);
            }
            return b;
        }
    }
    return {};
}

}  // namespace assetgen
