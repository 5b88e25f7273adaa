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
            // The authored position is also the offset kept from the hero.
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

    // One file each (scenes/menu.json, results.json, level.json under
    // `contentDir`); each problem is a line in `errors`.
    static void readMenu(const std::filesystem::path& contentDir, Menu& menu,
                         std::vector<std::string>& errors);
    static void readResults(const std::filesystem::path& contentDir, Results& results,
                            std::vector<std::string>& errors);
    static void readLevel(const std::filesystem::path& contentDir, Level& level,
                          std::vector<std::string>& errors);

    // What the canvases show from elsewhere: each text key and each sprite with
    // the file and element that asks for it ("scenes/level.json at CanvasPause/Play").
    struct Use {
        std::string name, by;
    };
    std::vector<Use> textKeys() const;
    std::vector<Use> sprites() const;
};

}  // namespace vastyn
