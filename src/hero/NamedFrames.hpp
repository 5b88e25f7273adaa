#pragma once

#include <string_view>
#include <vector>

#include "platform/render/Sprite.hpp"

namespace eng {
class Engine;
}

namespace vastyn {

// The frames of a sprite named "atlas/sprite" in the content, from the
// engine's Assets service. A bad name or missing art is logged, naming the
// sprite and `user`, and gives no frames: the game plays on without the
// picture, and the content check reports it. None without the service.
std::vector<eng::SpritePtr> namedFrames(eng::Engine& engine, std::string_view atlasAndSprite,
                                        std::string_view user);
// The first of them, or none.
eng::SpritePtr namedSprite(eng::Engine& engine, std::string_view atlasAndSprite,
                           std::string_view user);

}  // namespace vastyn
