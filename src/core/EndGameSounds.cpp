/*
 * Plays the results screen's one-shots through the `SoundsController` looked up on `Sounds` at
 * creation; with none found, calls do nothing.
 */
#include "core/EndGameSounds.hpp"

namespace vastyn {

void EndGameSounds::onCreate() {
    _soundsController = engine().componentAt<SoundsController>("Sounds");
}

void EndGameSounds::PlayOneShot(const eng::AudioClipPtr& clip) {
    if (SoundsController* s = _soundsController.get()) s->PlayOneShot(clip, 1.0f);
}

}  // namespace vastyn
