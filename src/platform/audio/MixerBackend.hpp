#pragma once

#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace eng {

// Voices on SDL_mixer's channels, one channel each; more channels are made
// when every one is busy. The mixer must be open.
class MixerBackend : public AudioBackend {
public:
    MixerBackend();
    ~MixerBackend() override;

    VoiceId start(const AudioClip& clip, float volume, bool loop, std::string_view player,
                  bool oneShot) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void update(double) override {}

private:
    int channelOf(VoiceId voice) const;

    VoiceId next_ = 1;
    std::vector<VoiceId> channels_;  // the voice on each channel
};

}  // namespace eng
