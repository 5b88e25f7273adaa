/*
 * Simulates playback with two lists: the voices now playing and a log of what happened to them.
 * Time moves only through update, so events between two updates carry the same time, and a
 * finished voice counts as playing until the next update removes it.
 */
#include "platform/audio/RecordingBackend.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"

namespace eng {

// Copies the voice's state, so later volume changes leave earlier entries as they were.
void RecordingBackend::record(Entry::Kind kind, const Voice& v) {
    log_.push_back({kind, now_, v.clip, v.player, v.volume, v.loop, v.oneShot, v.id});
}

AudioBackend::VoiceId RecordingBackend::start(const AudioClip& clip, float volume, bool loop,
                                              std::string_view player, bool oneShot) {
    Voice v{next_++, clip.name(), std::string(player), volume, loop, oneShot, now_, clip.length()};
    // Logged before the move below empties v.
    record(Entry::Kind::Play, v);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void RecordingBackend::setVolume(VoiceId voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice && v.volume != volume) {
            v.volume = volume;
            record(Entry::Kind::Volume, v);
        }
}

void RecordingBackend::stop(VoiceId voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    record(Entry::Kind::Stop, *it);
    voices_.erase(it);
}

bool RecordingBackend::isPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice; });
}

void RecordingBackend::update(double now) {
    now_ = now;
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A voice started at 2.0 with length 1.5 ends at the first update from 3.5 on, and its End
        // entry carries that update's time.
        if (!it->loop && now_ >= it->started + it->length) {
            record(Entry::Kind::End, *it);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<float> RecordingBackend::volumeOf(std::string_view clip) const {
    // Voices are kept in starting order, so the search from the back meets the newest first.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->clip == clip) return it->volume;
    return std::nullopt;
}

int RecordingBackend::playCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const Entry& e) {
        return e.kind == Entry::Kind::Play && e.clip == clip;
    }));
}

}  // namespace eng
