/*
 * Turns two points into one coloured or textured quad: both ends go through the camera into draw
 * coordinates, and the width is laid out there at right angles to the line.
 */
#include "platform/render/LineRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteBatch.hpp"

namespace eng {

void LineRenderer::draw(SpriteBatch& batch, const Camera& camera) const {
    Vec3 a = worldSpace_ ? points_[0] : transform().transformPoint(points_[0]);
    Vec3 b = worldSpace_ ? points_[1] : transform().transformPoint(points_[1]);
    Vec2 pa = batch.toDraw(camera.worldToScreenPoint(a));
    Vec2 pb = batch.toDraw(camera.worldToScreenPoint(b));
    Vec2 d = pb - pa;
    float len = d.length();
    const float width = baseWidth_ * width_;
    // Two points this close give no direction, and the division by len below needs one.
    if (len < 1e-4f || width <= 0) return;
    float half = 0.5f * width * camera.pixelsPerUnit();
    // The direction turned by 90 degrees and scaled to half the width: d = (30, 40) with half 5
    // has len 50 and gives n = (-4, 3).
    Vec2 n{-d.y / len * half, d.x / len * half};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const Texture* tex = nullptr;
    if (texture_) {
        u0 = texture_->u0();
        v0 = texture_->v0();
        u1 = texture_->u1();
        v1 = texture_->v1();
        tex = texture_->texture().get();
    }
    Color c = color();
    // u runs from the first point to the second, v across the band.
    const BatchVertex quad[4] = {
        SpriteBatch::vertex(pa + n, c, u0, v0), SpriteBatch::vertex(pb + n, c, u1, v0),
        SpriteBatch::vertex(pb - n, c, u1, v1), SpriteBatch::vertex(pa - n, c, u0, v1)};
    batch.quad(tex, quad);
}

}  // namespace eng
