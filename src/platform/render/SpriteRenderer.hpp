#pragma once

#include "platform/render/Sprite.hpp"
#include "platform/render/WorldRenderer.hpp"

namespace eng {

// Draws a sprite at its object's transform: the pivot at the position, turned
// and scaled with it (a half turn about y mirrors it sideways, about x upside
// down). No sprite draws nothing.
class SpriteRenderer : public Behaviour<SpriteRenderer, WorldRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { sprite_ = std::move(s); }

    void draw(SpriteBatch& batch, const Camera& camera) const override;

private:
    SpritePtr sprite_;
};

}  // namespace eng
