/*
 * Follows the level on display and, when play is pressed, hands that level's music and tutorial
 * flag to the Data object. Both steps are driven by events: LevelSelection reports each shown
 * level, and PlayLevel announces the start. Start-up also lengthens the saved level list to match
 * dataLevels.
 */
#include "menu/MenuLevelsManager.hpp"

#include <string>

#include "core/Data.hpp"
#include "core/GameData.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/MenuPaths.hpp"
#include "menu/PlayLevel.hpp"

namespace vastyn {

void MenuLevelsManager::onStart() {
    eng::Engine& e = engine();
    if (auto* selection = e.componentAt<LevelSelection>(menu::kMainMenu))
        selection->eventNewSelectLevel.subscribe(this, [this](int n) { NewSelectLevel(n); });
    else
        eng::Log::line(std::string("MenuLevelsManager: no LevelSelection on '") + menu::kMainMenu +
                       "'");
    if (auto* play = e.componentAt<vastyn::PlayLevel>(menu::kMainCamera))
        play->eventPlayLevel.subscribe(this, [this] { PlayLevel(); });
    // A game updated with more levels gains their entries and keeps its progress.
    const auto wanted = static_cast<std::int32_t>(dataLevels.size());
    // The list only grows: with 8 saved entries and 10 levels, two are added and the file is
    // written once. A longer saved list is left alone.
    if (GameData::levelsInfo.count() < wanted) {
        while (GameData::levelsInfo.count() < wanted) GameData::AddLevelInfo();
        GameData::_SaveGame();
    }
}

void MenuLevelsManager::NewSelectLevel(int number) {
    selectLevel = number;
}

void MenuLevelsManager::PlayLevel() {
    if (selectLevel < 0 || static_cast<size_t>(selectLevel) >= dataLevels.size()) return;
    const DataLevel& d = dataLevels[static_cast<size_t>(selectLevel)];
    Data* data = engine().componentAt<Data>(menu::kData);
    if (!data) {
        eng::Log::line("MenuLevelsManager: no 'Data' object to hand the level to");
        return;
    }
    data->clipMusic = d.clipMusicLevel;
    // The saved entry may be absent or empty; the level then starts without its tutorial. A first
    // start uses up isFirstGame even when readyTutorial is false.
    if (selectLevel < GameData::levelsInfo.count() && GameData::levelsInfo[selectLevel] &&
        GameData::levelsInfo[selectLevel]->isFirstGame) {
        data->tutorial = d.readyTutorial;
        GameData::levelsInfo[selectLevel]->isFirstGame = false;
        GameData::_SaveGame();
    } else {
        data->tutorial = false;
    }
}

}  // namespace vastyn
