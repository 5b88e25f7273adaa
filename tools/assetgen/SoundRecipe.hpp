#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/SfxVoice.hpp"

namespace assetgen {

// One sound effect: one or more voices mixed, rendered once into a clip.
struct SoundRecipe {
    std::string name;
    std::string file;
    uint64_t seed = 0;
    std::vector<SfxVoice> voices;

    double length() const;
    long sampleCount() const;
    std::vector<int16_t> render() const;

    // Every sound of a <name>.sounds.json file.
    static std::vector<SoundRecipe> load(const std::filesystem::path& path,
                                         const std::string& displayName);
};

// Float samples to 16-bit with a soft knee instead of hard clipping; a pointwise map, so
// a seamless loop stays seamless.
std::vector<int16_t> toPcm16(const std::vector<float>& samples, double gain);

}  // namespace assetgen
