/*
 * Turns an "atlas/sprite" name into sprites, giving an empty result when the lookup can't be made.
 * namedSprite goes through namedFrames, so both log and fail alike.
 */
#include "hero/NamedFrames.hpp"

#include <string>

#include "platform/core/Core.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"

namespace vastyn {

std::vector<eng::SpritePtr> namedFrames(eng::Engine& engine, std::string_view atlasAndSprite,
                                        std::string_view user) {
    auto* assets = engine.service<eng::Assets>();
    // A missing service or an empty name gives no frames and, unlike a malformed name, no log
    // line.
    if (!assets || atlasAndSprite.empty()) return {};
    // The first slash splits the name: "a/b/c" asks atlas "a" for "b/c".
    const size_t slash = atlasAndSprite.find('/');
    if (slash == std::string_view::npos) {
        eng::Log::line(std::string(user) + ": sprite '" + std::string(atlasAndSprite) +
                       "' must be named as atlas/sprite");
        return {};
    }
    // Only AssetError becomes an empty result; other exceptions reach the caller.
    try {
        return assets->atlas(atlasAndSprite.substr(0, slash))
            ->frames(atlasAndSprite.substr(slash + 1));
    } catch (const eng::AssetError& e) {
        eng::Log::line(std::string(user) + " is drawn without '" + std::string(atlasAndSprite) +
                       "': " + e.what());
        return {};
    }
}

eng::SpritePtr namedSprite(eng::Engine& engine, std::string_view atlasAndSprite,
                           std::string_view user) {
    std::vector<eng::SpritePtr> frames = namedFrames(engine, atlasAndSprite, user);
    return frames.empty() ? nullptr : frames.front();
}

}  // namespace vastyn
