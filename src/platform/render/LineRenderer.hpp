#pragma once

#include "platform/core/Math.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/WorldRenderer.hpp"

namespace eng {

// A straight band between two points (tracers): a width in world units and a
// texture stretched along it, swappable while it shows. Points are in world
// space unless useWorldSpace is off, then in the object's local space.
class LineRenderer : public Behaviour<LineRenderer, WorldRenderer> {
public:
    static constexpr int kPositionCount = 2;

    Vec3 position(int index) const { return points_[index & 1]; }
    void setPosition(int index, Vec3 p) { points_[index & 1] = p; }
    // The band is width x widthMultiplier units wide: an authored width, and a
    // factor the game sets per use (a tracer of a bullet or of a pellet).
    float width() const { return baseWidth_; }
    void setWidth(float w) { baseWidth_ = w; }
    float widthMultiplier() const { return width_; }
    void setWidthMultiplier(float w) { width_ = w; }
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool on) { worldSpace_ = on; }
    // A whole texture or an atlas entry; none draws the colour alone.
    const SpritePtr& texture() const { return texture_; }
    void setTexture(SpritePtr t) { texture_ = std::move(t); }

    void draw(SpriteBatch& batch, const Camera& camera) const override;

private:
    Vec3 points_[2] = {{0, 0, 0}, {1, 0, 0}};
    float width_ = 1;
    float baseWidth_ = 1;
    bool worldSpace_ = true;
    SpritePtr texture_;
};

}  // namespace eng
