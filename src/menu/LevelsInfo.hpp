#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class Localization;
}

namespace vastyn {

// Every level's picture and, from the string tables, its description (key
// "Level" and the level's index). On `Main_Canvas/MainMenu`.
class LevelsInfo : public eng::Behaviour<LevelsInfo> {
public:
    struct LevelInfo {
        eng::SpritePtr spriteLevel;
        // The authored text; the shown one comes from the string tables.
        std::string discription;
    };

    // The texts; the engine's own when null.
    eng::Localization* stringTable = nullptr;
    std::vector<LevelInfo> levelsInfo;

    std::string getLevelDiscription(int level);
};

}  // namespace vastyn
