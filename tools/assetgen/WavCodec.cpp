/*
 * Writes samples as a mono 16-bit PCM WAV in memory and reads PCM WAV bytes back. encode lays down
 * a fixed 44-byte header followed by the samples, while decode walks the chunks and skips those it
 * does not need. Both handle numbers byte by byte, low byte first, so the machine's byte order
 * does not matter.
 */
#include "assetgen/WavCodec.hpp"

#include <cstring>
#include <string>

namespace assetgen {
namespace {

// The caller ensures that four bytes exist from at. Widening before the shift keeps the top byte
// out of a signed int's sign bit.
uint32_t get32(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

uint16_t get16(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}

}  // namespace

std::vector<uint8_t> WavCodec::encode(const std::vector<int16_t>& samples, int sampleRate) {
    // 100 samples take 200 bytes, giving a RIFF size of 236 and a file of 244 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    size_t at = 0;
    auto tag = [&](const char* four) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(four[i]);
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    tag("RIFF");
    // The RIFF size leaves out the tag and this size field, hence 36 and not 44.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, followed by bytes per sample frame and bits per sample.
    u32(static_cast<uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t sample : samples) u16(static_cast<uint16_t>(sample));
    return out;
}

std::optional<WavCodec::Clip> WavCodec::decode(const std::vector<uint8_t>& in) {
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 ||
        std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    Clip clip;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= in.size()) {
        std::string id(reinterpret_cast<const char*>(in.data() + at), 4);
        size_t size = get32(in, at + 4);
        size_t body = at + 8;
        // A chunk that claims more bytes than remain rejects the whole input.
        if (body + size > in.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (get16(in, body) != 1) return std::nullopt;
            clip.channels = get16(in, body + 2);
            clip.sampleRate = static_cast<int>(get32(in, body + 4));
            clip.bitsPerSample = get16(in, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The format must come before the data, because the samples cannot be interpreted
            // without it.
            if (!haveFormat || clip.bitsPerSample != 16) return std::nullopt;
            // An odd last byte is dropped. Samples of several channels stay interleaved.
            for (size_t i = 0; i + 1 < size; i += 2)
                clip.samples.push_back(static_cast<int16_t>(get16(in, body + i)));
            return clip;
        }
        // Chunks are padded to an even length, so a body of 5 bytes advances by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace assetgen
