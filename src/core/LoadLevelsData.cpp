/*
 * Checks a level number against the layout table, then clones that level's layout and puts the
 * hero at its start point.
 */
#include "core/LoadLevelsData.hpp"

#include <string>

namespace vastyn {

eng::GameObject* LoadLevelsData::LoadLevelData(int level, eng::Transform& trPlayer) {
    // Short-circuiting keeps a bad number from indexing the table; an entry whose layout reference
    // is empty counts as missing.
    if (level < 0 || static_cast<size_t>(level) >= levelsData.size() ||
        !levelsData[static_cast<size_t>(level)].prefLevelData) {
        eng::Log::line("No layout for level " + std::to_string(level) + " (" +
                       std::to_string(levelsData.size()) + " levels have one)");
        return nullptr;
    }
    const LevelData& entry = levelsData[static_cast<size_t>(level)];
    eng::GameObject& copy = engine().instantiate(*entry.prefLevelData);
    copy.setName("LevelData");
    trPlayer.setPosition(entry.positionVastyn);
    return &copy;
}

}  // namespace vastyn
