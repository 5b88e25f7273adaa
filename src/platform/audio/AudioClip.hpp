#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

// A sound loaded whole from a WAV or OGG file: its name, length and, when a
// mixer is open, its samples.
class AudioClip {
public:
    AudioClip(std::string name, double seconds, Mix_Chunk* chunk = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    double length() const { return seconds_; }
    Mix_Chunk* chunk() const { return chunk_; }

    // Reads the length only (for the recording back end, no audio device).
    // Throws AssetError naming the file.
    static std::shared_ptr<AudioClip> loadInfo(const std::filesystem::path& file, std::string name);
    // Decodes for the mixer, which must be open. Throws AssetError.
    static std::shared_ptr<AudioClip> loadForMixer(const std::filesystem::path& file,
                                                   std::string name);

private:
    std::string name_;
    double seconds_;
    Mix_Chunk* chunk_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
