#pragma once

#include <vector>

#include "house/LevelList.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class Data;
class DataEndGame;

// The menu's start button until level selection arrives: hands a level to the
// level scene as level selection will (its number, goals and rewards into
// DataEndGame, its music into Data, no tutorial), fades the music and the menu
// out and loads the level. On the menu's main camera object.
class MenuStartLevel : public eng::Behaviour<MenuStartLevel> {
public:
    static constexpr float kMusicFade = 0.8f;
    static constexpr double kLoadDelay = 1.1;

    // The level the button starts.
    int level = 0;
    // Every level, by number, and its music.
    std::vector<LevelList::Level> levels;
    std::vector<eng::AudioClipPtr> musics;
    eng::AudioClipPtr clipStartLevel;

    void onStart() override;

    void PlaySelectLevel();
    // Starts `number` once the menu has faded in, as if the player pressed the
    // button then. False (and a log line) for a level that does not exist.
    bool StartWhenShown(int number);
    bool starting() const { return _starting; }

    static void HandOver(Data& data, DataEndGame& end, int number, const LevelList::Level& entry,
                         eng::AudioClipPtr music);

private:
    eng::Sequence DelayPlayLevel();
    eng::Sequence WaitForMenuThenStart();

    bool _starting = false;
};

}  // namespace vastyn
