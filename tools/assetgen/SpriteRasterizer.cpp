/*
 * Turns one pose of a rig into a finished image. Joint transforms are chained into canvas space,
 * the visible parts are sorted back to front, and each pixel centre is tested against a part's
 * shape in that part's own coordinates. The owner buffer remembers which part last painted each
 * pixel, and the overlap-line and outline passes read it to find borders between parts. The glow
 * pass comes last and looks at alpha alone, so it also surrounds the outline. Geometry and owner
 * rows run y-up, so the passes that use them reach image pixels through flipY.
 */
#include "assetgen/SpriteRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// x' = a x + c y + tx, y' = b x + d y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The argument acts first and this transform second, so parent.then(local) takes local points
    // to the parent's space. With this a shift by (5, 0) and o a scale by 2, the point (1, 0)
    // becomes (2, 0) and then (7, 0).
    Affine then(const Affine& o) const {  // this * o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A zero determinant has no inverse and yields the all-zero transform; draw skips flattened
    // parts before it gets here.
    Affine inverse() const {
        double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    // Leaves out tx and ty, because a direction must turn and scale with the frame but not shift.
    void applyVector(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y;
        oy = b * x + d * y;
    }
};

// Scales and turns about the joint's own origin, then moves it to x, y. At 90 degrees and scale 1
// the local point (1, 0) lands on (x, y + 1), so positive angles turn counter-clockwise in y-up
// space.
Affine jointFrame(double x, double y, double angleDeg, double scale) {
    double r = angleDeg * std::numbers::pi / 180.0;
    double cs = std::cos(r) * scale, sn = std::sin(r) * scale;
    return {cs, sn, -sn, cs, x, y};
}

// With layers set, a part needs at least one of those tags, so an untagged part drops out. The
// pose's hidden list is checked before its shown list and wins over it. The shown list restricts
// tagged parts only; untagged ones stay.
bool visible(const Part& part, const SpriteRecipe& sprite, const Pose& pose) {
    if (!sprite.layers.empty() &&
        std::none_of(part.tags.begin(), part.tags.end(),
                     [&](const std::string& t) { return sprite.layers.count(t); })) {
        return false;
    }
    if (!pose.hidden.empty() && part.matches(pose.hidden)) return false;
    if (!pose.shown.empty() && !part.tags.empty() && !part.matches(pose.shown)) return false;
    return true;
}

}  // namespace

// frame must be below sprite.frames.size(), and the pose must hold an entry for each rig joint,
// since both are indexed directly.
Image SpriteRasterizer::draw(const SpriteRecipe& sprite, size_t frame) {
    const Rig& rig = *sprite.rig;
    const Pose& pose = sprite.frames[frame];
    const int w = sprite.width, h = sprite.height;
    Image image(w, h);
    // Which part owns each pixel (-1: none); rows here are y-up.
    std::vector<int> owner(static_cast<size_t>(w * h), -1);

    // Filled in index order while reading world[parent], so a joint must come after its parent in
    // the rig. A negative parent hangs the joint from the sprite's origin.
    std::vector<Affine> world(rig.joints().size());
    for (size_t j = 0; j < rig.joints().size(); ++j) {
        const Joint& joint = rig.joints()[j];
        const JointPose& jp = pose.joints[j];
        Affine local =
            jointFrame(joint.x + jp.dx, joint.y + jp.dy, joint.angle + jp.angle, jp.scale);
        Affine parent = joint.parent < 0 ? Affine{1, 0, 0, 1, sprite.originX, sprite.originY}
                                         : world[static_cast<size_t>(joint.parent)];
        world[j] = parent.then(local);
    }

    std::vector<const Part*> order;
    for (const Part& p : rig.parts()) {
        if (visible(p, sprite, pose)) order.push_back(&p);
    }
    // Stable, so parts of equal z keep the rig's order. The position in this list is the rank
    // stored in owner, and a higher rank lies in front.
    std::stable_sort(order.begin(), order.end(),
                     [](const Part* x, const Part* y) { return x->z < y->z; });

    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Part& part = *order[rank];
        Affine toCanvas = world[static_cast<size_t>(part.joint)].then(
            Affine{1, 0, 0, 1, part.offsetX, part.offsetY});
        // A joint scaled to nothing hides what hangs on it.
        if (std::abs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c) < 1e-6) continue;
        Affine toLocal = toCanvas.inverse();
        // Light comes from the same side of the screen whatever way the part is turned.
        double lx, ly;
        // The inverse scale is included, so the result is one canvas pixel measured in local
        // units. At scale 2 it is 0.5 long, which keeps highlight and shadow widths in canvas
        // pixels.
        toLocal.applyVector(sprite.lightX, sprite.lightY, lx, ly);

        // A turned box no longer lines up with the axes, so all four corners are mapped and the
        // box around them bounds the pixels to test.
        Bounds b = part.shape.bounds();
        double xs[4] = {b.x0, b.x1, b.x0, b.x1}, ys[4] = {b.y0, b.y0, b.y1, b.y1};
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (int k = 0; k < 4; ++k) {
            double cx, cy;
            toCanvas.apply(xs[k], ys[k], cx, cy);
            minX = std::min(minX, cx);
            maxX = std::max(maxX, cx);
            minY = std::min(minY, cy);
            maxY = std::max(maxY, cy);
        }
        // One pixel of slack on each side, then clipped to the canvas. A part wholly outside gets
        // an empty range and paints nothing.
        int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
        int x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX)) + 1);
        int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
        int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)) + 1);

        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                double u, v;
                toLocal.apply(px + 0.5, py + 0.5, u, v);
                if (!part.shape.contains(u, v)) continue;
                size_t idx = static_cast<size_t>(py * w + px);
                Rgba& dst = image.at(px, image.flipY(py));
                // Erasing also gives up ownership, so the outline pass can treat the hole as empty
                // space. Parts of higher rank may still paint into it.
                if (part.erase) {
                    dst = Rgba{};
                    owner[idx] = -1;
                    continue;
                }
                int tone = part.color.tone >= 0 ? part.color.tone : 1;
                if (part.shaded) {
                    // A pixel is lit when a step towards the light leaves the shape, and shadowed
                    // when a step away from it does. The highlight is tested first, so it wins
                    // where a thin part meets both conditions.
                    if (part.highlight > 0 &&
                        !part.shape.contains(u + lx * part.highlight, v + ly * part.highlight)) {
                        tone = 2;
                    } else if (part.shadow > 0 &&
                               !part.shape.contains(u - lx * part.shadow, v - ly * part.shadow)) {
                        tone = 0;
                    }
                }
                const ColorRef* ramp = &part.color;
                // Patterns run in order and each sees the tone left by the one before; the last
                // colour override among those that apply wins.
                for (const Pattern& pattern : part.patterns) {
                    if (auto t = pattern.apply(u, v, tone)) {
                        tone = *t;
                        if (pattern.colorOverride()) ramp = pattern.colorOverride();
                    }
                }
                dst = blendOver(dst, ramp->at(tone));
                owner[idx] = static_cast<int>(rank);
            }
        }
    }

    // Positions off the canvas count as unowned, so the passes below can look past the border.
    auto ownerAt = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= w || y >= h) ? -1 : owner[static_cast<size_t>(y * w + x)];
    };
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

    if (sprite.lines && sprite.outline) {
        // A dark line on the part behind, where a part of another group lies over it.
        std::vector<bool> line(owner.size(), false);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int back = ownerAt(x, y);
                if (back < 0) continue;
                const Part& backPart = *order[static_cast<size_t>(back)];
                for (auto& d : dirs) {
                    int front = ownerAt(x + d[0], y + d[1]);
                    if (front <= back) continue;  // drawn earlier, so it lies behind
                    const Part& frontPart = *order[static_cast<size_t>(front)];
                    // Parts of one group join without a seam, and either part can prevent the line
                    // by having outline off.
                    if (frontPart.group != backPart.group && frontPart.outline &&
                        backPart.outline) {
                        line[static_cast<size_t>(y * w + x)] = true;
                    }
                }
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (line[static_cast<size_t>(y * w + x)])
                    image.at(x, image.flipY(y)) = sprite.outline->at(0);
            }
        }
    }

    if (sprite.outline) {
        std::vector<bool> edge(owner.size(), false);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Only unowned, fully transparent pixels qualify, so the outline grows outwards
                // and covers no part. Neighbours are the four direct ones, so a pixel touching a
                // part only at a corner stays clear.
                if (ownerAt(x, y) >= 0 || image.at(x, image.flipY(y)).a != 0) continue;
                for (auto& d : dirs) {
                    int o = ownerAt(x + d[0], y + d[1]);
                    if (o >= 0 && order[static_cast<size_t>(o)]->outline)
                        edge[static_cast<size_t>(y * w + x)] = true;
                }
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (edge[static_cast<size_t>(y * w + x)])
                    image.at(x, image.flipY(y)) = sprite.outline->at(0);
            }
        }
    }

    // Neighbours are read from the copy, since glow pixels already written to image would
    // otherwise spread the ring further.
    if (sprite.glow && sprite.glowWidth > 0) {
        // A ring of the glow colour around everything drawn so far.
        Image before = image;
        int r = sprite.glowWidth;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (before.at(x, y).a != 0) continue;
                bool near = false;
                for (int dy = -r; dy <= r && !near; ++dy) {
                    for (int dx = -r; dx <= r && !near; ++dx) {
                        // The extra r rounds the disc. Width 1 allows up to 2, so diagonals count;
                        // width 2 allows up to 6, which keeps (2, 1) at 5 and drops (2, 2) at 8.
                        if (dx * dx + dy * dy > r * r + r) continue;
                        near = before.inside(x + dx, y + dy) && before.at(x + dx, y + dy).a != 0;
                    }
                }
                if (near) image.at(x, y) = sprite.glow->at(sprite.glow->tone);
            }
        }
    }
    return image;
}

}  // namespace assetgen
