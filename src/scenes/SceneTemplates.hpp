#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/LoadLevelsData.hpp"
#include "house/HouseTuning.hpp"
#include "house/LevelList.hpp"
#include "platform/core/Core.hpp"
#include "scenes/UiElement.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombiesContent.hpp"

namespace vastyn {

class SceneAssets;

// The templates that outlive every scene.
class SceneTemplates {
public:
    // `Data`: the hand-over records, the weapon of each slot already chosen
    // (`prefabsWeapons`) until the workshop chooses.
    static eng::GameObject& data(eng::Engine& engine,
                                 std::vector<eng::Ref<eng::GameObject>> prefabsWeapons = {});
    // `Sounds`: the sound controller and its players "General" and "Music".
    static eng::GameObject& sounds(eng::Engine& engine);
    // The fader's full-screen image.
    static eng::GameObject& loadScreen(eng::Engine& engine);
    // The tutorial's picture as content/scenes/level.json lays it out, inactive
    // until copied.
    static eng::GameObject& tutorialImage(eng::Engine& engine, const UiElement& picture,
                                          SceneAssets& assets);
    // The boss's health bar as content/scenes/level.json lays it out, with its
    // controller; each level with a boss copies it into its info panel.
    static eng::GameObject& bossHealthBarr(eng::Engine& engine, const UiElement& bar,
                                           SceneAssets& assets);
    // Every level's waves file, by level number; errors name the file, the
    // wave and the entry.
    static std::vector<WavesContent> waves(const std::filesystem::path& contentDir,
                                           const LevelList& levels, const ZombiesContent& zombies,
                                           std::vector<std::string>& errors);
    // Every level's house with its waves and zombie manager; errors name the
    // map and what is wrong.
    static std::vector<LoadLevelsData::LevelData> layouts(
        eng::Engine& engine, const std::filesystem::path& contentDir, const LevelList& levels,
        const HouseTuning& tuning, const std::vector<WavesContent>& waves,
        const ZombiesContent& zombies, std::vector<std::string>& errors);
};

}  // namespace vastyn
