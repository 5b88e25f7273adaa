#pragma once

#include "core/SoundsController.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// The results screen's sounds. Every one-shot plays on the effects player of
// `Sounds` at full scale; `clipCikMonet` is the counting loop, which the
// results controller plays on a player of its own.
class EndGameSounds : public eng::Behaviour<EndGameSounds> {
public:
    eng::AudioClipPtr clipVictory;
    eng::AudioClipPtr clipDefeat;
    // A star is shown.
    eng::AudioClipPtr clipGetStars;
    eng::AudioClipPtr clipLevelUp;
    eng::AudioClipPtr clipCikMonet;
    eng::AudioClipPtr clipClick;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override { remap(_soundsController); }

    void PlayOneShot(const eng::AudioClipPtr& clip);
    SoundsController* soundsController() const { return _soundsController.get(); }

private:
    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
