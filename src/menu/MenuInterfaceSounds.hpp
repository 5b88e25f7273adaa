#pragma once

#include "core/SoundsController.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// The menu's interface sounds. Every one plays once on the effects player at
// full scale. On `_General`.
class MenuInterfaceSounds : public eng::Behaviour<MenuInterfaceSounds> {
public:
    eng::AudioClipPtr clipClick;
    eng::AudioClipPtr clipClickNavigation;
    eng::AudioClipPtr clipClickSelect;
    eng::AudioClipPtr clipStartLevel;

    // Finds `Sounds` and has the start sound play on the play button, before
    // the level begins to load.
    void onCreate() override;

    void PlayClickSounds();
    void PlayLevelSounds();
    // Plays `clip` the way every menu sound plays.
    void Play(const eng::AudioClipPtr& clip);

    SoundsController* soundsController() const { return _soundsController.get(); }

private:
    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
