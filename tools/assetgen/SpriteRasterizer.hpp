#pragma once

#include "assetgen/Image.hpp"
#include "assetgen/SpriteRecipe.hpp"

namespace assetgen {

// Draws one frame of a sprite: parts in z order with light and shadow tones, patterns,
// dark lines where a part overlaps another, the 1 px outline and an optional glow.
class SpriteRasterizer {
public:
    static Image draw(const SpriteRecipe& sprite, size_t frame);
};

}  // namespace assetgen
