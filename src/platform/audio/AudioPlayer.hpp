#pragma once

#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace eng {

// A source of sound on a scene object: its own clip (music, a loop) played
// from the start, and any number of one-shots on top that mix with what
// already plays. Every voice's loudness is the player's volume times its
// scale, also after the volume changes (faders, the volume sliders).
// Disabling the object stops it.
class AudioPlayer : public Behaviour<AudioPlayer> {
public:
    AudioPlayer() { shots_.reserve(16); }
    AudioPlayer(const AudioPlayer& o);

    const AudioClipPtr& clip() const { return clip_; }
    void setClip(AudioClipPtr c) { clip_ = std::move(c); }
    float volume() const { return volume_; }
    void setVolume(float v);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    // The clip from its beginning, replacing what this player's clip played.
    void play();
    // The clip and every one-shot.
    void stop();
    // The clip (not the one-shots) is playing.
    bool isPlaying() const;
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    void onDisable() override;

private:
    AudioBackend* backend() const;
    void prune(AudioBackend& b);

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    AudioBackend::VoiceId voice_ = 0;
    struct Shot {
        AudioBackend::VoiceId id;
        float scale;
    };
    std::vector<Shot> shots_;
};

}  // namespace eng
