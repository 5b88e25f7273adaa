/*
 * Turns an image and its rect into textured quads or triangles for a sprite batch. Drawing first
 * settles the rect and the sprite's texture range, then takes one path: a single quad, nine quads
 * for a sliced sprite, a cropped quad for a linear fill, or a triangle fan for a radial one. All
 * but the sliced path map texture coordinates linearly from the rect, so a partial fill crops the
 * picture instead of squeezing it.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteBatch.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {
namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Draws local boxes of one image: positions in the rect's units, texture
// coordinates by linear mapping from the rect onto the sprite.
struct Painter {
    SpriteBatch& batch;
    const Transform& t;
    const Texture* texture;
    Color color;

    BatchVertex at(float x, float y, float u, float v) const {
        return SpriteBatch::vertex(batch.toDraw(t.transformPoint({x, y, 0})), color, u, v);
    }
    void box(Box p, Box uv) const {
        // Skips the empty cells that a zero margin or a fully squeezed middle leaves in the sliced
        // grid.
        if (p.x1 - p.x0 <= 0 || p.y1 - p.y0 <= 0) return;
        // uv.y0 is the texture row at the box's bottom (v grows downwards).
        const BatchVertex q[4] = {at(p.x0, p.y0, uv.x0, uv.y0), at(p.x1, p.y0, uv.x1, uv.y0),
                                  at(p.x1, p.y1, uv.x1, uv.y1), at(p.x0, p.y1, uv.x0, uv.y1)};
        batch.quad(texture, q);
    }
};

}  // namespace

void Image::setNativeSize() {
    if (!sprite_) return;
    // This is the final size only while the anchors coincide; spread anchors add their span of the
    // parent to it.
    rectTransform().setSizeDelta(
        {static_cast<float>(sprite_->rect().w), static_cast<float>(sprite_->rect().h)});
}

void Image::populate(SpriteBatch& batch, const Canvas&) {
    // Reading the rect also runs its layout, which places the transform, so this comes before any
    // point is transformed.
    RectTransform::Rect r = rectTransform().rect();
    // The mappings below divide by both sizes.
    if (r.w <= 0 || r.h <= 0) return;
    const Texture* tex = sprite_ ? sprite_->texture().get() : nullptr;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (sprite_) {
        u0 = sprite_->u0();
        u1 = sprite_->u1();
        vTop = sprite_->v0();
        vBottom = sprite_->v1();
    }
    Painter paint{batch, transform(), tex, drawColor()};
    const Box whole{r.x, r.y, r.x + r.w, r.y + r.h};
    auto uAt = [&](float x) { return u0 + (x - r.x) / r.w * (u1 - u0); };
    // y grows upwards but texture rows grow downwards, so the rect's lower edge takes vBottom.
    auto vAt = [&](float y) { return vBottom + (y - r.y) / r.h * (vTop - vBottom); };
    auto mapped = [&](Box b) { paint.box(b, {uAt(b.x0), vAt(b.y0), uAt(b.x1), vAt(b.y1)}); };

    // Sliced without a sprite or border ends here, so the sliced branch can rely on sprite_.
    if (type_ == Type::Simple || (type_ == Type::Sliced && (!sprite_ || !sprite_->hasBorder()))) {
        mapped(whole);
        return;
    }
    if (type_ == Type::Sliced) {
        const auto& b = sprite_->border();  // left, bottom, right, top in pixels = reference units
        float l = static_cast<float>(b[0]), bo = static_cast<float>(b[1]),
              ri = static_cast<float>(b[2]), to = static_cast<float>(b[3]);
        // A rect smaller than the margins shrinks them alike.
        float kx = l + ri > r.w ? r.w / (l + ri) : 1.0f,
              ky = bo + to > r.h ? r.h / (bo + to) : 1.0f;
        float xs[4] = {r.x, r.x + l * kx, r.x + r.w - ri * kx, r.x + r.w};
        float ys[4] = {r.y, r.y + bo * ky, r.y + r.h - to * ky, r.y + r.h};
        const PixelRect& pr = sprite_->rect();
        float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // The cuts in the texture use the full margins even when the drawn ones shrank, so corners
        // are scaled down, not cropped.
        float us[4] = {pr.x / tw, (pr.x + b[0]) / tw, (pr.x + pr.w - b[2]) / tw,
                       (pr.x + pr.w) / tw};
        float vs[4] = {(pr.y + pr.h) / th, (pr.y + pr.h - b[1]) / th, (pr.y + b[3]) / th,
                       pr.y / th};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                paint.box({xs[i], ys[j], xs[i + 1], ys[j + 1]},
                          {us[i], vs[j], us[i + 1], vs[j + 1]});
        return;
    }

    // Filled.
    const float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal) {
        Box b = whole;
        if (fillOrigin_ == Right)
            b.x0 = b.x1 - r.w * f;
        else
            b.x1 = b.x0 + r.w * f;
        mapped(b);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        Box b = whole;
        if (fillOrigin_ == Top)
            b.y0 = b.y1 - r.h * f;
        else
            b.y1 = b.y0 + r.h * f;
        mapped(b);
        return;
    }
    // Radial: a fan from the centre, in the unit square so that a quarter
    // fill always reaches a corner whatever the rect's shape.
    const float startDeg[4] = {-90, 0, 90, 180};
    // The setter stores any int, so the clamp keeps the index inside the table.
    float start = startDeg[std::clamp(fillOrigin_, 0, 3)];
    float sweep = 360.0f * f;
    float dirSign = clockwise_ ? -1.0f : 1.0f;
    // Dividing by the larger component puts the direction on the border of the square from -1 to
    // 1: 45 degrees gives (1, 1).
    auto edge = [](float deg) {
        float a = deg * kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / m;
    };
    Vec2 pts[7];
    int n = 0;
    pts[n++] = edge(start);
    float offsets[4];
    int corners = 0;
    for (int k = 0; k < 4; ++k) {
        float c = 45.0f + 90.0f * k;
        // Degrees from the start to this corner in the fill's direction; adding 720 keeps fmod's
        // input positive. From the bottom, clockwise, a fill of 0.25 sweeps 90 and keeps only the
        // offset 45, the lower-left corner.
        float off = std::fmod(dirSign * (c - start) + 720.0f, 360.0f);
        if (off > 1e-4f && off < sweep - 1e-4f) offsets[corners++] = off;
    }
    // The fan needs its points in sweep order, but a clockwise fill from the bottom finds the
    // corners at 225, 135, 45, 315.
    for (int a = 1; a < corners; ++a)  // at most four: insertion order
        for (int b = a; b > 0 && offsets[b] < offsets[b - 1]; --b)
            std::swap(offsets[b], offsets[b - 1]);
    for (int k = 0; k < corners; ++k) pts[n++] = edge(start + dirSign * offsets[k]);
    pts[n++] = edge(start + dirSign * sweep);
    auto local = [&](Vec2 q) {
        return Vec2{r.x + (q.x + 1) * 0.5f * r.w, r.y + (q.y + 1) * 0.5f * r.h};
    };
    // At most six points, start, four corners and end, make five triangles or 15 vertices.
    BatchVertex tri[18];
    int count = 0;
    Vec2 c = local({0, 0});
    for (int k = 0; k + 1 < n; ++k) {
        Vec2 a = local(pts[k]), b = local(pts[k + 1]);
        tri[count++] = paint.at(c.x, c.y, uAt(c.x), vAt(c.y));
        tri[count++] = paint.at(a.x, a.y, uAt(a.x), vAt(a.y));
        tri[count++] = paint.at(b.x, b.y, uAt(b.x), vAt(b.y));
    }
    batch.triangles(tex, tri, count);
}

}  // namespace eng
