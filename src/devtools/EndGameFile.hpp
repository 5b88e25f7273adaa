#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {
class Engine;
}

namespace vastyn {

class DataEndGame;

// vastyn --end-game FILE: fields of the hand-over record DataEndGame as JSON,
// applied before --scene 1 so that any results screen can be looked at:
//   {"numberLevel": 0, "victory": true, "headshots": 3, "kills": 20, "time": 95.5,
//    "goalHeadshots": 3, "goalTime": 110, "rewardCoins": 10, "rewardDetails": 2,
//    "rewardCoinsOfHeadshots": 5, "coefRewardCoinsOfHeadshots": 1,
//    "experiance": 100, "experiancePerKilling": 300}
// Every field is optional (what is left out keeps the value the menu's launch
// made) and none may be negative.
struct EndGameFile {
    nlohmann::json values;  // a checked object
    std::string file;       // its name in messages

    // None, and one line naming the file and the key at fault, when it is unsound.
    static std::optional<EndGameFile> parse(const std::string& text, const std::string& displayName,
                                            std::string& error);
    static std::optional<EndGameFile> load(const std::filesystem::path& path, std::string& error);

    void apply(DataEndGame& end) const;
    // Applies it to the DataEndGame of `Data` (the menu's launch made it);
    // false, with `error` naming the file, when there is none or the level it
    // names is not one of the `levelCount` levels.
    bool applyTo(eng::Engine& engine, int levelCount, std::string& error) const;
};

}  // namespace vastyn
