#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class Engine;
}

namespace vastyn {

// The clips, sprites and texts the scenes name, through whichever of the
// engine's audio, asset and string services are installed. A missing file is
// logged once, naming it, and stands in as silence or no picture: the game
// stays playable while an asset is being made.
class SceneAssets {
public:
    explicit SceneAssets(eng::Engine& engine) : engine_(engine) {}

    // A named clip; a silent one of the same name when the file is missing or
    // no audio is installed. None for an empty name.
    eng::AudioClipPtr clip(std::string_view name);
    // "atlas/sprite": the first frame of that sprite. None for an empty name.
    eng::SpritePtr sprite(std::string_view atlasAndSprite);
    // The text of a key in the current language, else the key itself.
    std::string text(std::string_view key);

private:
    void reportOnce(const std::string& what);

    eng::Engine& engine_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace vastyn
