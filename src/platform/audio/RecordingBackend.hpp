#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace eng {

// Plays nothing and remembers everything: each start, volume change, stop and
// end, with the real time, so a test can ask what played at what volume.
// Voices end when their clip's length has passed (loops never do).
class RecordingBackend : public AudioBackend {
public:
    struct Entry {
        enum class Kind { Play, Volume, Stop, End };
        Kind kind;
        double time;
        std::string clip, player;
        float volume;
        bool loop, oneShot;
        VoiceId voice;
    };
    struct Voice {
        VoiceId id;
        std::string clip, player;
        float volume;
        bool loop, oneShot;
        double started, length;
    };

    VoiceId start(const AudioClip& clip, float volume, bool loop, std::string_view player,
                  bool oneShot) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void update(double now) override;

    const std::vector<Entry>& log() const { return log_; }
    const std::vector<Voice>& playing() const { return voices_; }
    // The current volume of a playing voice of `clip` (the latest started), if any.
    std::optional<float> volumeOf(std::string_view clip) const;
    int playCount(std::string_view clip) const;
    void clearLog() { log_.clear(); }

private:
    void record(Entry::Kind kind, const Voice& v);

    double now_ = 0;
    VoiceId next_ = 1;
    std::vector<Voice> voices_;
    std::vector<Entry> log_;
};

}  // namespace eng
