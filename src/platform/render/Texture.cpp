/*
 * Holds an image as an ARGB8888 surface and releases both that surface and the renderer's copy.
 * Pixels from a file, a fill colour or a caller all pass through setSurface, which takes them
 * over, converts them and raises the version.
 */
#include "platform/render/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "platform/render/AssetError.hpp"

namespace eng {
namespace {

// Consumes `s`: it is either returned as it is or freed once converted, so the caller keeps only
// the result. Null in, or a failed conversion, gives null.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

namespace {
std::atomic<uint64_t> nextId{1};
}

Texture::Texture(SDL_Surface* surface, std::string name) : name_(std::move(name)), id_(nextId++) {
    setSurface(surface);
}

Texture::~Texture() {
    // SDL destroys a renderer's textures along with the renderer, so once the owner has expired
    // gpu_ is already gone.
    if (gpu_ && !gpuOwner_.expired()) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::setSurface(SDL_Surface* surface) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = toArgb(surface);
    width_ = surface_ ? surface_->w : 0;
    height_ = surface_ ? surface_->h : 0;
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    ++version_;
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) throw AssetError(file.string(), "no such file");
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s)
        throw AssetError(file.string(),
                         std::string("cannot be read as an image: ") + IMG_GetError());
    auto t = std::make_shared<Texture>(s, file.filename().string());
    // The constructor converts without reporting an error; a null surface is the sign that it
    // failed.
    if (!t->surface())
        throw AssetError(file.string(), std::string("cannot be converted: ") + SDL_GetError());
    return t;
}

std::shared_ptr<Texture> Texture::solid(int w, int h, uint32_t argb, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return std::make_shared<Texture>(s, std::move(name));
}

}  // namespace eng
