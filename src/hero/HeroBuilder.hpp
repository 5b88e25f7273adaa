#pragma once

#include <functional>

#include "core/PhysicsLayers.hpp"
#include "hero/HeroTuning.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace vastyn {

// The standing pictures the hero shows until his animation takes over.
struct HeroArt {
    eng::SpritePtr body, legs, weapon;

    // From the "hero" atlas of the Assets service; none without the service.
    // A missing atlas or entry throws AssetError naming it.
    static HeroArt load(eng::Engine& engine);
};

// Builds the hero's template `_Player` once (later calls return it): the body
// with Player, PlayerController and PlayerInfo on a dynamic rigid body; "Legs"
// (the feet on the floor layer, PlayerConrollGravityScale), "Contact" (the
// body collider, PlayerContact), "WeaponPoint" with "Laser", and "HillEffect".
// His origin is the bottom of his feet.
eng::GameObject& buildHeroTemplate(eng::Engine& engine, const HeroTuning& tuning,
                                   const HeroArt& art);

// Puts the hero into the level scene: a copy of the template (art from the
// Assets service) as the root object "_Player", the spread indicator
// "DYNAMIC/Player/IndicatorDispersion", and the layer rules of his body
// collider. `dressTemplate` runs once, when the template is first built, for
// the later parts of the hero (actions, health, animation) to add theirs.
eng::GameObject& buildHero(eng::Engine& engine, const HeroTuning& tuning = {},
                           const PhysicsLayers& layers = {},
                           const std::function<void(eng::GameObject&)>& dressTemplate = {});

}  // namespace vastyn
