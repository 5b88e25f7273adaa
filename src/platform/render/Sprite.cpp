/*
 * Builds an immutable picture from a texture region, working out its texture coordinates once. A
 * missing texture or a zero dimension divides by 1 instead of 0.
 */
#include "platform/render/Sprite.hpp"

namespace eng {

Sprite::Sprite(TexturePtr texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
               std::string name, std::array<int, 4> border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1),
      name_(std::move(name)),
      border_(border) {
    float tw = texture_ && texture_->width() ? static_cast<float>(texture_->width()) : 1.0f;
    float th = texture_ && texture_->height() ? static_cast<float>(texture_->height()) : 1.0f;
    // In a 256 pixel wide texture, x 64 and w 32 give u0 0.25 and u1 0.375.
    u0_ = rect_.x / tw;
    v0_ = rect_.y / th;
    u1_ = (rect_.x + rect_.w) / tw;
    v1_ = (rect_.y + rect_.h) / th;
}

std::shared_ptr<const Sprite> Sprite::whole(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
    // Needs a non-null texture; size and name are read before the pointer is moved.
    PixelRect r{0, 0, texture->width(), texture->height()};
    std::string name = texture->name();
    return std::make_shared<const Sprite>(std::move(texture), r, pivot, pixelsPerUnit,
                                          std::move(name));
}

}  // namespace eng
