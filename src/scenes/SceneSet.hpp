#pragma once

#include <memory>
#include <vector>

#include "core/LoadLevelsData.hpp"
#include "hero/HeroTuning.hpp"
#include "house/HouseTuning.hpp"
#include "pickups/PickupsTuning.hpp"
#include "platform/core/Core.hpp"
#include "scenes/SceneAssets.hpp"
#include "scenes/SceneContent.hpp"
#include "scenes/WorkshopContent.hpp"
#include "weapons/ShootingTuning.hpp"
#include "weapons/WeaponsContent.hpp"
#include "zombies/PoolsTuning.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombiesContent.hpp"

namespace vastyn {

// Everything the scene builders share: the data, the asset lookups, and the
// templates made once for the whole process.
struct SceneSet {
    SceneContent content;
    std::unique_ptr<SceneAssets> assets;
    eng::Ref<eng::GameObject> prefData;
    eng::Ref<eng::GameObject> prefSounds;
    eng::Ref<eng::GameObject> prefLoadScreen;
    // The tutorial's picture with its caption.
    eng::Ref<eng::GameObject> prefTutorialImage;
    HouseTuning houseTuning;
    HeroTuning heroTuning;
    WeaponsContent weapons;
    // The workshop's part of weapons.json.
    WorkshopContent workshop;
    ShootingTuning shooting;
    // One layout per level, by level number, with its waves and zombie manager.
    std::vector<LoadLevelsData::LevelData> layouts;
    // Each level's waves file, by level number (the ammunition chances live here).
    std::vector<WavesContent> waves;
    // The zombies' templates are built from it, by type.
    ZombiesContent zombies;
    PoolsTuning pools;
    PickupsTuning pickups;
};

}  // namespace vastyn
