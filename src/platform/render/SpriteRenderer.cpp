/*
 * Turns a sprite into one textured quad, taking each corner through the object's transform, then
 * the camera, then the batch's own mapping.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteBatch.hpp"

namespace eng {

void SpriteRenderer::draw(SpriteBatch& batch, const Camera& camera) const {
    if (!sprite_) return;
    const Sprite& s = *sprite_;
    Vec2 size = s.size();
    // With a pivot x of 0.25 and a width of 4, left is -1 and right is 3, so the pivot falls on
    // the local origin.
    float left = -s.pivot().x * size.x, right = left + size.x;
    float bottom = -s.pivot().y * size.y, top = bottom + size.y;
    const Transform& t = transform();
    Color c = color();
    auto corner = [&](float x, float y, float u, float v) {
        return SpriteBatch::vertex(
            batch.toDraw(camera.worldToScreenPoint(t.transformPoint({x, y, 0}))), c, u, v);
    };
    const BatchVertex quad[4] = {
        corner(left, bottom, s.u0(), s.v1()), corner(right, bottom, s.u1(), s.v1()),
        corner(right, top, s.u1(), s.v0()), corner(left, top, s.u0(), s.v0())};
    batch.quad(s.texture().get(), quad);
}

}  // namespace eng
