#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

class AudioClip;

// Where voices play: SDL_mixer on a device, or a recording for headless runs.
// A voice is one clip started once; its id is never reused.
class AudioBackend {
public:
    using VoiceId = uint64_t;

    virtual ~AudioBackend() = default;
    // `player` names the player for logs and tests.
    virtual VoiceId start(const AudioClip& clip, float volume, bool loop, std::string_view player,
                          bool oneShot) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Once a frame with the real time in seconds.
    virtual void update(double now) = 0;
};

}  // namespace eng
