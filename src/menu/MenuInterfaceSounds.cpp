/*
 * Passes menu clips to the shared SoundsController and stays silent when none was found.
 */
#include "menu/MenuInterfaceSounds.hpp"

#include "menu/MenuPaths.hpp"
#include "menu/PlayLevel.hpp"

namespace vastyn {

void MenuInterfaceSounds::onCreate() {
    // MenuSettingController reads this reference in its onStart to apply the saved volumes, so it
    // has to be set by then.
    _soundsController = engine().componentAt<SoundsController>(menu::kSounds);
    if (auto* play = engine().componentAt<PlayLevel>(menu::kMainCamera))
        play->eventPlayLevel.subscribe(this, [this] { PlayLevelSounds(); });
}

void MenuInterfaceSounds::Play(const eng::AudioClipPtr& clip) {
    if (SoundsController* s = _soundsController.get()) s->PlayOneShot(clip, 1);
}

void MenuInterfaceSounds::PlayClickSounds() {
    Play(clipClick);
}

void MenuInterfaceSounds::PlayLevelSounds() {
    Play(clipStartLevel);
}

}  // namespace vastyn
