#pragma once

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace vastyn {

// The generated HUD pictures the level's controls use.
struct HudArt {
    eng::SpritePtr moveBase, moveKnob, moveFieldUp, moveFieldDown, stairsUp, stairsDown;
    eng::SpritePtr attackBase, attackKnob, attackFieldIdle, attackFieldFire;
    eng::SpritePtr action, somersault, nextWeapon, reload, medKit, counterBadge;

    // From the "hud" atlas of the Assets service; none without the service.
    // A missing atlas or entry throws AssetError naming it.
    static HudArt load(eng::Engine& engine);
};

}  // namespace vastyn
