#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"

namespace eng {

class RecordingBackend;

// The audio service: loads clips from the asset folder and owns the back end
// the players play on (SDL_mixer on a device, else the recording one). A
// system too: it tells the back end the time once a frame.
class AudioSystem : public EngineSystem {
public:
    // With `useDevice` it opens the default audio device; when that fails, or
    // without, it records instead.
    AudioSystem(Engine& engine, std::filesystem::path assetRoot, bool useDevice);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // sound/<name>.wav, else sound/<name>.ogg, under the asset folder; once
    // each. Throws AssetError naming the files looked for.
    AudioClipPtr clip(std::string_view name);
    // Any file.
    AudioClipPtr load(const std::filesystem::path& file);

    AudioBackend& backend() { return *backend_; }
    // The recording back end, or null when a device plays.
    RecordingBackend* recording() { return recording_; }
    bool usesDevice() const { return mixerOpen_; }

    void processInput() override;

private:
    Engine& engine_;
    std::filesystem::path root_;
    bool mixerOpen_ = false;
    std::unique_ptr<AudioBackend> backend_;
    RecordingBackend* recording_ = nullptr;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace eng
