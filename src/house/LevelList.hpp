#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vastyn {

// content/levels.json: the levels in the order the menu shows them, each with
// its house, waves, picture, music, tutorial flag, goals and rewards.
struct LevelList {
    struct Level {
        std::string house;    // path under content/, e.g. "houses/01_cottage.tmj"
        std::string waves;    // path under content/, e.g. "waves/level01.json"
        std::string picture;  // sprite name of the level's picture
        std::string music;    // clip name of the level's music
        bool readyTutorial = false;
        int experience = 0;
        int rewardCoinsOfHeadshot = 0;
        int rewardCoinsOfStair = 0;
        int rewardDetailsOfStair = 0;
        int goalHeadshots = 0;
        int goalTime = 0;  // seconds
    };

    std::vector<Level> levels;

    // Reads `contentDir`/levels.json; files it names must exist under contentDir.
    static LevelList load(const std::filesystem::path& contentDir,
                          std::vector<std::string>& errors);
    static LevelList parse(const std::string& text, const std::filesystem::path& contentDir,
                           const std::string& displayName, std::vector<std::string>& errors);
};

}  // namespace vastyn
