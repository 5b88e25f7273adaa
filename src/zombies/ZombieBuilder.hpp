#pragma once

#include <functional>
#include <string>
#include <vector>

#include "house/HouseTuning.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/WorldRenderer.hpp"
#include "zombies/PoolsTuning.hpp"
#include "zombies/ZombiesContent.hpp"

namespace vastyn {

// Where the zombies' pictures and sounds come from, by name.
struct ZombieArt {
    std::function<std::vector<eng::SpritePtr>(const std::string& atlas, const std::string& set)>
        frames;
    std::function<eng::AudioClipPtr(const std::string& name)> clip;

    // From the Assets and audio services; what is missing comes back empty, with
    // one line in the log, so a build without the art still plays.
    static ZombieArt fromServices(eng::Engine& engine);
};

// Builds the zombies' templates from content/zombies.json, as the hero's is
// built from hero.json, and puts their shared pools into a level.
//
// A zombie template: the root with Zombie, ZombieAnimation, a sprite renderer
// and a dynamic body; "Contact" (the circle that finds bookcases), "Legs" (the
// feet, on the hero's feet layers, frictionless) and "Health" with one box per
// hit area (tag "E"). Every collider is in the zombies' collision group.
class ZombieBuilder {
public:
    // The renderer keeps the game's own orders (-5 walking in, 0 to 3 alive,
    // 10 on show); they land behind the walls and doors below 0, and from 40
    // up from 0, under the hero (45 to 47). Heads and hit effects draw over him.
    static constexpr eng::WorldRenderer::SortingBand kBand{-10, 40};
    static constexpr int kOrderHead = 48;
    static constexpr int kOrderEffect = 49;

    static std::string templateName(const std::string& type) { return "Zombie_" + type; }

    // Once per type for the process; later calls return it.
    static eng::GameObject& buildTemplate(eng::Engine& engine, const ZombiesContent::Zombie& zombie,
                                          const HouseTuning& house, const ZombieArt& art);
    static eng::GameObject& buildHeadTemplate(eng::Engine& engine, const ZombiesContent::Head& head,
                                              const HouseTuning& house);
    static eng::GameObject& buildEffectTemplate(eng::Engine& engine);

    // "Zombies" with the head pool (ListZombieHead), and the hit effect pool
    // (EffectHitController) on `camera`.
    static void addToLevel(eng::Engine& engine, eng::GameObject& camera,
                           const ZombiesContent& content, const PoolsTuning& pools,
                           const HouseTuning& house, const ZombieArt& art);
};

}  // namespace vastyn
