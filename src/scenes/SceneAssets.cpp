#include "scenes/SceneAssets.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"
#include "platform/services/Localization.hpp"

namespace vastyn {

void SceneAssets::reportOnce(const std::string& what) {
    // The whole message is the key, so the same asset failing for another reason is logged again.
    if (reported_.insert(what).second) eng::Log::line(what);
}

eng::AudioClipPtr SceneAssets::clip(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto* audio = engine_.service<eng::AudioSystem>()) {
        try {
            return audio->clip(name);
        } catch (const eng::AssetError& e) {
            reportOnce(std::string("Sound '") + std::string(name) +
                       "' plays as silence: " + e.what());
        }
    }
    // Reached both without an audio service and after a failed load.
    return std::make_shared<eng::AudioClip>(std::string(name), 0.0);
}

eng::SpritePtr SceneAssets::sprite(std::string_view atlasAndSprite) {
    if (atlasAndSprite.empty()) return nullptr;
    auto* assets = engine_.service<eng::Assets>();
    if (!assets) return nullptr;
    // The first slash splits the name: "ui/icons/coin" is sprite "icons/coin" of atlas "ui".
    size_t slash = atlasAndSprite.find('/');
    if (slash == std::string_view::npos) {
        reportOnce("Sprite '" + std::string(atlasAndSprite) + "' must be named as atlas/sprite");
        return nullptr;
    }
    try {
        const auto& frames = assets->atlas(atlasAndSprite.substr(0, slash))
                                 ->frames(atlasAndSprite.substr(slash + 1));
        return frames.empty() ? nullptr : frames.front();
    } catch (const eng::AssetError& e) {
        reportOnce("Sprite '" + std::string(atlasAndSprite) + "' is not drawn: " + e.what());
        return nullptr;
    }
}

std::string SceneAssets::text(std::string_view key) {
    if (auto* strings = engine_.service<eng::Localization>()) return strings->text(key);
    return std::string(key);
}

}  // namespace vastyn
