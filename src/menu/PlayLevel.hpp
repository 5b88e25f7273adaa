#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class MenuLevelsManager;

// The play button: hands the shown level's number, goals and rewards to the
// level scene, fades the music and the menu out and loads the level 1.1 s
// later. A second press while that runs is ignored, so the level is handed
// over, faded and loaded once. On the menu's main camera object.
class PlayLevel : public eng::Behaviour<PlayLevel> {
public:
    static constexpr float kMusicFade = 0.8f;
    static constexpr double kLoadDelay = 1.1;

    eng::Ref<MenuLevelsManager> levelsManager;
    // Raised on the press, before the scene change starts.
    eng::Event<> eventPlayLevel;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void PlaySelectLevel();
    bool starting() const { return _starting; }

private:
    eng::Sequence DelayPlayLevel();

    bool _starting = false;
};

}  // namespace vastyn
