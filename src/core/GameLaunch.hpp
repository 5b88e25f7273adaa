#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Runs each time the menu opens: reads the save files, makes the persistent
// objects `Data` and `Sounds` on the first opening, restarts the menu music
// and fades the menu in.
class GameLaunch : public eng::Behaviour<GameLaunch> {
public:
    eng::Ref<eng::GameObject> prefData;
    eng::Ref<eng::GameObject> prefSounds;
    eng::AudioClipPtr clipMusicMenu;

    void onCreate() override;
    void onStart() override;
};

}  // namespace vastyn
