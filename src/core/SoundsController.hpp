#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Every sound of the game goes through here: effects as one-shots on the
// player of "General", music one clip at a time on the player of "Music".
// Sits on the persistent object `Sounds`.
class SoundsController : public eng::Behaviour<SoundsController> {
public:
    void onCreate() override;

    float getVolumeAudioSourceGeneral() const;

    void SetValueVolumeGeneral(float value);
    void SetValueVolumeMusic(float value);
    void PlayOneShot(const eng::AudioClipPtr& clip, float scaleVolume);
    void PlayMusic(const eng::AudioClipPtr& clip);
    // Fades the music out over `duration` seconds of game time, then stops it
    // and puts the volume back for the next PlayMusic. Run it on a component
    // of your own: it stops with that component's object.
    eng::Sequence SmoothDecayMusic(float duration);

    eng::AudioPlayer* audioSourceGeneral() const { return _audioSourceGeneral.get(); }
    eng::AudioPlayer* audioSourceMusic() const { return _audioSourceMusic.get(); }

    void remapRefs(eng::RefRemap& remap) override {
        remap(_audioSourceGeneral);
        remap(_audioSourceMusic);
    }

private:
    eng::Ref<eng::AudioPlayer> _audioSourceGeneral;
    eng::Ref<eng::AudioPlayer> _audioSourceMusic;
};

}  // namespace vastyn
