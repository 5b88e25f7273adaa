#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"

namespace eng {

// A region of a texture in pixels, x and y from the texture's top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A picture to draw: a region of a texture (usually an atlas entry), its pivot
// and its scale in the world. Shared and immutable once made.
class Sprite {
public:
    // `pivot` is 0..1 of the region from its bottom-left corner; `border` the
    // 9-slice margins in pixels (left, bottom, right, top), all 0 for none.
    Sprite(TexturePtr texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit, std::string name,
           std::array<int, 4> border = {0, 0, 0, 0});

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> whole(TexturePtr texture, float pixelsPerUnit = 32,
                                               Vec2 pivot = {0.5f, 0.5f});

    const TexturePtr& texture() const { return texture_; }
    const PixelRect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& name() const { return name_; }
    const std::array<int, 4>& border() const { return border_; }
    bool hasBorder() const { return border_[0] || border_[1] || border_[2] || border_[3]; }

    // Size in world units.
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    // Texture coordinates of the region (0..1, v grows downwards).
    float u0() const { return u0_; }
    float v0() const { return v0_; }
    float u1() const { return u1_; }
    float v1() const { return v1_; }

private:
    TexturePtr texture_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
    std::array<int, 4> border_;
    float u0_, v0_, u1_, v1_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
