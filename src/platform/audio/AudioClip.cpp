/*
 * Builds AudioClip objects in two ways: loadInfo works out only a file's length, and loadForMixer
 * also keeps the decoded samples for SDL_mixer. Either way a missing or unreadable file throws
 * AssetError. A clip owns its chunk and frees it when destroyed.
 */
#include "platform/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/AssetError.hpp"

namespace eng {
namespace {

// Reads n bytes, at most 8, as a little-endian number by starting from the last one: 44 AC 00 00
// in hex becomes 0xAC44, which is 44100.
uint64_t le(const unsigned char* p, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// An Ogg Vorbis file's length: the sample rate from the identification
// header, the sample count from the last page's granule position.
double oggLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    static const unsigned char kVorbis[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    uint64_t rate = 0, samples = 0;
    // An Ogg page header has 27 fixed bytes, so a match closer to the end than that cannot be read
    // as a page.
    for (size_t i = 0; i + 27 <= data.size(); ++i) {
        if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
        const unsigned char* page = &data[i];
        uint64_t granule = le(page + 6, 8);
        int segments = page[26];
        // The segment table, one byte per segment, lies between the fixed header and the page's
        // data.
        size_t body = i + 27 + static_cast<size_t>(segments);
        if (!rate && body + 16 <= data.size() && std::memcmp(&data[body], kVorbis, 7) == 0)
            rate = le(&data[body + 12], 4);
        // A granule of all ones means that no packet ends on this page, so it carries no position.
        // Later pages overwrite earlier ones, which leaves the last valid count.
        if (granule != ~uint64_t{0}) samples = granule;
    }
    // This also keeps a zero rate out of the division below.
    if (!rate) throw AssetError(file.string(), "is not an Ogg Vorbis file");
    return static_cast<double>(samples) / static_cast<double>(rate);
}

}  // namespace

AudioClip::AudioClip(std::string name, double seconds, Mix_Chunk* chunk)
    : name_(std::move(name)), seconds_(seconds), chunk_(chunk) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::loadInfo(const std::filesystem::path& file,
                                               std::string name) {
    if (!std::filesystem::exists(file)) throw AssetError(file.string(), "no such file");
    if (file.extension() == ".ogg")
        return std::make_shared<AudioClip>(std::move(name), oggLength(file));
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len))
        throw AssetError(file.string(),
                         std::string("cannot be read as a WAV file: ") + SDL_GetError());
    SDL_FreeWAV(buf);
    // Bytes per frame, one sample for each channel: 16-bit stereo gives 4, so 176400 bytes at
    // 44100 Hz last one second.
    double frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8.0) * wav.channels;
    double seconds = frameBytes > 0 && wav.freq > 0 ? len / frameBytes / wav.freq : 0;
    return std::make_shared<AudioClip>(std::move(name), seconds);
}

std::shared_ptr<AudioClip> AudioClip::loadForMixer(const std::filesystem::path& file,
                                                   std::string name) {
    if (!std::filesystem::exists(file)) throw AssetError(file.string(), "no such file");
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
        throw AssetError(file.string(), std::string("cannot be decoded: ") + Mix_GetError());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_LoadWAV converts samples to the mixer's output format, so the length must be worked out
    // from that format and not from the file's own.
    Mix_QuerySpec(&freq, &format, &channels);
    double frameBytes = (SDL_AUDIO_BITSIZE(format) / 8.0) * channels;
    double seconds = frameBytes > 0 && freq > 0 ? chunk->alen / frameBytes / freq : 0;
    return std::make_shared<AudioClip>(std::move(name), seconds, chunk);
}

}  // namespace eng
