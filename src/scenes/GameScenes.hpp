#pragma once

#include <filesystem>
#include <string>

#include "menu/MenuPaths.hpp"

namespace eng {
class Engine;
}

namespace vastyn {

struct GameOptions {
    // The designer's data: levels.json, tuning.json, houses/, scenes/.
    std::filesystem::path contentDir;
};

inline constexpr int kMenuScene = 0;
inline constexpr int kResultsScene = 1;
inline constexpr int kLevelScene = 2;
inline constexpr const char* kLevelSceneName = menu::kLevelSceneName;

// Reads the scene data and the houses, makes the templates that live for the
// whole process (the persistent Data and Sounds, the fader, every level's
// layout) and registers the menu (0), the results (1) and the level scene (2).
// Installs the physics world if there is none. Throws ContentError naming
// every file and value at fault.
void registerGameScenes(eng::Engine& engine, const GameOptions& options);

// With the menu open: once it has faded in, shows `level` (from 0) on the
// main page and presses play, locked levels too; without `tutorial` the level
// is handed over without its first-play slides. False, with `error` saying
// why, when the menu is not open or there is no such level.
bool startLevel(eng::Engine& engine, int level, std::string& error, bool tutorial = true);

// The levels the menu lists; 0 when the menu is not open.
int menuLevelCount(eng::Engine& engine);

}  // namespace vastyn
