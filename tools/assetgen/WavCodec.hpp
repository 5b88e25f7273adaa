#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace assetgen {

// Mono 16-bit PCM WAV, the one format the game's clips come in.
class WavCodec {
public:
    struct Clip {
        int sampleRate = 0;
        int channels = 0;
        int bitsPerSample = 0;
        std::vector<int16_t> samples;
    };

    static std::vector<uint8_t> encode(const std::vector<int16_t>& samples, int sampleRate);
    // Nothing when the bytes are not a plain PCM WAV.
    static std::optional<Clip> decode(const std::vector<uint8_t>& bytes);
};

}  // namespace assetgen
