#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vtest {

// A silent 16-bit mono WAV of `seconds` at 22050 Hz.
inline void writeWav(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

// The two Ogg pages the length reader needs: the Vorbis identification header
// (44100 Hz) and a last page whose granule position is `samples`.
inline void writeOggHeaders(const std::filesystem::path& file, uint64_t samples) {
    std::ofstream out(file, std::ios::binary);
    auto page = [&](uint64_t granule, const std::string& body) {
        out.write("OggS", 4);
        out.put(0);  // version
        out.put(0);  // header type
        out.write(reinterpret_cast<const char*>(&granule), 8);
        std::string rest(4 + 4 + 4, '\0');  // serial, sequence, checksum
        out.write(rest.data(), static_cast<std::streamsize>(rest.size()));
        out.put(1);  // one segment
        out.put(static_cast<char>(body.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    };
    std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x02';
    uint32_t rate = 44100;
    id.append(reinterpret_cast<const char*>(&rate), 4);
    id.append(16, '\0');
    page(0, id);
    page(samples, std::string(8, '\0'));
}

}  // namespace vtest
