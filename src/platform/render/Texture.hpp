#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Renderer;

// Pixels in memory (32-bit ARGB) and, once drawn, their copy on the renderer.
// Loading needs no window: headless runs and tests read the same files.
class Texture {
public:
    // Takes ownership of `surface` (converted to ARGB8888 if needed).
    Texture(SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG (or any format SDL_image reads). Throws AssetError naming the file.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);
    // A w x h texture of one colour (0xAARRGGBB).
    static std::shared_ptr<Texture> solid(int w, int h, uint32_t argb, std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }

    // Replaces the pixels (a text drawn anew); the renderer uploads them once
    // more before the next draw. Takes ownership.
    void setSurface(SDL_Surface* surface);
    uint64_t version() const { return version_; }
    // Unique for the process, unlike the address.
    uint64_t id() const { return id_; }

private:
    friend class Renderer;

    SDL_Surface* surface_ = nullptr;
    std::string name_;
    int width_ = 0, height_ = 0;
    uint64_t version_ = 1;
    uint64_t id_;
    // The renderer's copy and the renderer it belongs to.
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuVersion_ = 0;
    mutable std::weak_ptr<char> gpuOwner_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
