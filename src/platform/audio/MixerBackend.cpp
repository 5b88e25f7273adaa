/*
 * Maps voice ids to SDL_mixer channels. The mixer reuses channel numbers, so callers get a rising
 * id instead, and channels_ tells which voice last took each channel. An old id is no longer found
 * once its channel is taken again.
 */
#include "platform/audio/MixerBackend.hpp"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"

namespace eng {
namespace {
int mixVolume(float v) {
    // 0.5 becomes 64 of SDL_mixer's 128 steps; values outside 0 to 1 are clamped.
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerBackend::MixerBackend() {
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0);
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
}

int MixerBackend::channelOf(VoiceId voice) const {
    // 0 marks an unused channel, so searching for it would match an idle one.
    if (voice == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i] == voice) return static_cast<int>(i);
    return -1;
}

AudioBackend::VoiceId MixerBackend::start(const AudioClip& clip, float volume, bool loop,
                                          std::string_view, bool) {
    if (!clip.chunk()) return 0;
    int ch = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
    if (ch < 0) {
        // Grows by 16, say from 32 to 48, keeping the existing entries, then tries once more.
        channels_.resize(
            static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) + 16)), 0);
        ch = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
    }
    if (ch < 0) {
        Log::line("No free audio channel for " + clip.name() + ": " + Mix_GetError());
        return 0;
    }
    Mix_Volume(ch, mixVolume(volume));
    VoiceId id = next_++;
    channels_[static_cast<size_t>(ch)] = id;
    return id;
}

void MixerBackend::setVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void MixerBackend::stop(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)] = 0;
}

bool MixerBackend::isPlaying(VoiceId voice) const {
    int ch = channelOf(voice);
    // A voice that ran out keeps its entry, so the mixer is asked too.
    return ch >= 0 && Mix_Playing(ch);
}

}  // namespace eng
