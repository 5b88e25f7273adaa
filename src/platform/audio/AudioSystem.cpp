/*
 * Chooses the back end once, at construction, and serves cached clips to suit it: decoded ones for
 * the mixer, length-only ones for recording. A device that fails to open is logged and recording
 * takes over, so callers use backend() the same way in both cases.
 */
#include "platform/audio/AudioSystem.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/MixerBackend.hpp"
#include "platform/audio/RecordingBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/AssetError.hpp"

namespace eng {

AudioSystem::AudioSystem(Engine& engine, std::filesystem::path assetRoot, bool useDevice)
    : engine_(engine), root_(std::move(assetRoot)) {
    if (useDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::line(std::string("No audio (") + SDL_GetError() + "), sounds are only recorded");
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::line(std::string("No audio device (") + Mix_GetError() +
                      "), sounds are only recorded");
            // The destructor shuts SDL audio down only when the mixer opened, so this failure must
            // undo its own start.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            Mix_Init(MIX_INIT_OGG);
            mixerOpen_ = true;
        }
    }
    if (mixerOpen_) {
        backend_ = std::make_unique<MixerBackend>();
    } else {
        auto rec = std::make_unique<RecordingBackend>();
        // The plain pointer is taken before ownership moves into backend_, and it stays null when
        // a device plays.
        recording_ = rec.get();
        backend_ = std::move(rec);
    }
}

AudioSystem::~AudioSystem() {
    // Halting channels and freeing chunks still call SDL_mixer, so both come before
    // Mix_CloseAudio.
    backend_.reset();
    clips_.clear();
    if (mixerOpen_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioClipPtr AudioSystem::load(const std::filesystem::path& file) {
    std::string key = file.string();
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    std::string name = file.stem().string();
    AudioClipPtr clip =
        mixerOpen_ ? AudioClip::loadForMixer(file, name) : AudioClip::loadInfo(file, name);
    // Reached only after a successful load; a file that threw is tried again on the next call.
    clips_.emplace(key, clip);
    return clip;
}

AudioClipPtr AudioSystem::clip(std::string_view name) {
    std::filesystem::path wav = root_ / "sound" / (std::string(name) + ".wav");
    if (std::filesystem::exists(wav)) return load(wav);
    std::filesystem::path ogg = root_ / "sound" / (std::string(name) + ".ogg");
    if (std::filesystem::exists(ogg)) return load(ogg);
    throw AssetError(wav.string(), "no such sound (nor " + ogg.filename().string() + ")");
}

void AudioSystem::processInput() {
    // Unscaled time keeps recorded voices ending in real time when game time is slowed or paused.
    backend_->update(engine_.time().unscaledTime());
}

}  // namespace eng
