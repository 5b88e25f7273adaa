#pragma once

#include <vector>

#include "platform/core/Core.hpp"

namespace vastyn {

// The layouts of all levels, by level number; copies the one a run needs.
// Sits on the level scene's `_Game`.
class LoadLevelsData : public eng::Behaviour<LoadLevelsData> {
public:
    struct LevelData {
        // The house with its floors, stairs, zones, doors, bookcases, zombie
        // manager and waves, and the hero's start floor.
        eng::Ref<eng::GameObject> prefLevelData;
        // Where the hero stands when the level starts.
        eng::Vec3 positionVastyn;
    };

    std::vector<LevelData> levelsData;

    // Copies the layout of `level` into the scene as "LevelData" and moves the
    // hero to its start. Returns the copy; none, with a log line, for a level
    // without a layout.
    eng::GameObject* LoadLevelData(int level, eng::Transform& trPlayer);
};

}  // namespace vastyn
