#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/Image.hpp"

namespace assetgen {

// PNG through SDL_image, the same library the game loads them with.
class PngCodec {
public:
    static std::vector<uint8_t> encode(const Image& image);
    // Throws std::runtime_error naming the file when it cannot be read.
    static Image load(const std::filesystem::path& path);
    static Image decode(const std::vector<uint8_t>& bytes);
};

}  // namespace assetgen
