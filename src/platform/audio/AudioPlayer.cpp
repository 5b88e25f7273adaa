/*
 * Keeps the ids of the voices one scene object started and steers them through the AudioSystem's
 * back end. The clip has a single voice, replaced at each play, while one-shots gather in a list
 * with their scales. Without an audio service nothing sounds, though setVolume still stores its
 * value.
 */
#include "platform/audio/AudioPlayer.hpp"

#include <algorithm>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/GameObject.hpp"

namespace eng {

// A copy takes the settings only; running voices stay with the original.
AudioPlayer::AudioPlayer(const AudioPlayer& o)
    : Behaviour<AudioPlayer>(o), clip_(o.clip_), volume_(o.volume_), loop_(o.loop_) {
    shots_.reserve(16);
}

AudioBackend* AudioPlayer::backend() const {
    auto* audio = engine().service<AudioSystem>();
    return audio ? &audio->backend() : nullptr;
}

void AudioPlayer::prune(AudioBackend& b) {
    std::erase_if(shots_, [&](const Shot& s) { return !b.isPlaying(s.id); });
}

void AudioPlayer::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioBackend* b = backend();
    if (!b) return;
    if (voice_) b->setVolume(voice_, volume_);
    prune(*b);
    // A shot started at scale 0.4 plays at 0.2 once the player's volume becomes 0.5.
    for (const Shot& s : shots_) b->setVolume(s.id, volume_ * s.scale);
}

void AudioPlayer::play() {
    AudioBackend* b = backend();
    if (!b || !isActiveAndEnabled()) return;
    // Once voice_ is overwritten the old voice could no longer be reached, so it is stopped first.
    if (voice_) b->stop(voice_);
    voice_ = clip_ ? b->start(*clip_, volume_, loop_, gameObject().name(), false) : 0;
}

void AudioPlayer::stop() {
    AudioBackend* b = backend();
    if (!b) return;
    if (voice_) b->stop(voice_);
    voice_ = 0;
    for (const Shot& s : shots_) b->stop(s.id);
    shots_.clear();
}

bool AudioPlayer::isPlaying() const {
    AudioBackend* b = backend();
    return b && voice_ && b->isPlaying(voice_);
}

void AudioPlayer::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioBackend* b = backend();
    if (!b || !clip || !isActiveAndEnabled()) return;
    prune(*b);
    if (volumeScale < 0) volumeScale = 0;
    AudioBackend::VoiceId id =
        b->start(*clip, volume_ * volumeScale, false, gameObject().name(), true);
    // An id of 0 means that nothing was started.
    if (id) shots_.push_back({id, volumeScale});
}

void AudioPlayer::onDisable() {
    stop();
}

}  // namespace eng
