#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "house/LevelList.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "scenes/UiElement.hpp"

namespace vastyn {

// What the three scenes are made of: content/levels.json and the files in
// content/scenes (menu.json, results.json, level.json).
struct SceneContent {
    struct Menu {
        std::string music;       // clip of the menu music
        std::string startSound;  // clip played by the start button
        eng::Color background = eng::Color::hex(0x101218);
        UiElement canvas;  // Main_Canvas
    };
    struct Results {
        eng::Color background = eng::Color::hex(0x101218);
        UiElement canvas;  // MainCanvas
    };
    struct Level {
        struct Camera {
            // The authored position is also the offset kept from the hero;
            // it and the size come from tuning.json (CameraTuning).
            eng::Vec3 position{0, 2, -10};
            float orthographicSize = 5;
            float speed = 3;
            int countPushes = 6;
            bool playerTracking = true;
            eng::Color background = eng::Color::hex(0x1b1d24);
        };
        Camera camera;
        std::string clipClick, clipTimer;
        std::vector<UiElement> canvases;  // children of "Canvases"
    };

    LevelList levels;
    Menu menu;
    Results results;
    Level level;

    // Throws ContentError listing every problem of every file.
    static SceneContent load(const std::filesystem::path& contentDir);
};

}  // namespace vastyn
