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
        // One page of the navigation row: its button and its page object.
        // The button holds "Field" (the background marking the selection) and "Icon".
        struct Page {
            std::string button, page;
        };
        std::string music;  // clip of the menu music
        // The interface sounds' clips.
        std::string clipClick, clipClickNavigation, clipClickSelect, clipStartLevel;
        eng::Color background = eng::Color::hex(0x101218);
        std::string spriteSelectMenu, spriteUnSelectMenu;
        std::vector<Page> pages;
        // Under each level's picture name in levels.json: "atlas/" + picture.
        std::string levelPictureAtlas = "levels";
        UiElement canvas;  // Main_Canvas
    };
    // The slides of a level's first play, over its black load screen.
    struct Tutorial {
        struct Slide {
            std::string sprite;   // "atlas/sprite"
            std::string caption;  // string key
        };
        float interval = 2.5f;
        std::vector<Slide> slides;
        UiElement picture;  // a full-screen picture with a text child "Caption"
    };
    struct Results {
        eng::Color background = eng::Color::hex(0x101218);
        // The results' sounds (clip names).
        std::string clipVictory, clipDefeat, clipGetStars, clipLevelUp, clipCikMonet, clipClick;
        // From tuning.json's "results": the victory's experience multiplier and
        // the backdrop's drift (reference units a second, and the distance
        // after which its tiles repeat).
        float coeffExperienceWin = 1.5f;
        float backdropSpeed = 0;
        eng::Vec2 backdropDirection{-1, 0};
        float backdropRepeatEvery = 0;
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
        Tutorial tutorial;
    };
    // content/tuning.json's "vastynLevel": the hero level's experience scale.
    struct HeroLevel {
        int experiencePerLevel = 1000;
    };

    LevelList levels;
    Menu menu;
    Results results;
    Level level;
    HeroLevel heroLevel;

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
    // tuning.json's "results".
    static void readResultsTuning(const std::filesystem::path& contentDir, Results& results,
                                  std::vector<std::string>& errors);
    // tuning.json's "vastynLevel".
    static void readHeroLevel(const std::filesystem::path& contentDir, HeroLevel& heroLevel,
                              std::vector<std::string>& errors);

    // What the canvases show from elsewhere: each text key and each sprite with
    // the file and element that asks for it ("scenes/level.json at CanvasPause/Play").
    struct Use {
        std::string name, by;
    };
    std::vector<Use> textKeys() const;
    std::vector<Use> sprites() const;
    // The clips the scenes play: the menu's, the results' and the level's.
    std::vector<Use> sounds() const;
};

}  // namespace vastyn
