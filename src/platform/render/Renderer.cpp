#include "platform/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "platform/core/Log.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderOverlay.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/WorldRenderer.hpp"

namespace eng {
namespace {

// A mirrored copy of an ARGB surface (the software renderer's blits cannot mirror cheaply).
SDL_Surface* mirrored(SDL_Surface* src, bool sideways, bool upsideDown) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                            static_cast<size_t>(y) * src->pitch);
        int ty = upsideDown ? src->h - 1 - y : y;
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(ty) * out->pitch);
        if (sideways) {
            for (int x = 0; x < src->w; ++x) dst[src->w - 1 - x] = row[x];
        } else {
            std::memcpy(dst, row, static_cast<size_t>(src->w) * 4);
        }
    }
    SDL_UnlockSurface(src);
    return out;
}

}  // namespace

Renderer::Renderer(Engine& engine, RendererConfig config) : engine_(engine), config_(std::move(config)) {
    if (config_.window) {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        ownsVideo_ = true;
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                                   config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, 320, 240);
        Uint32 flags = SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdl_ = SDL_CreateRenderer(window_, -1, flags);
        if (!sdl_) {
            Log::line(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl_, &info);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    } else {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target_) throw std::runtime_error(std::string("cannot make the drawing surface: ") + SDL_GetError());
        sdl_ = SDL_CreateSoftwareRenderer(target_);
        if (!sdl_) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
        software_ = true;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    batch_ = std::make_unique<SpriteBatch>(*this, sdl_, software_);
    updateScreen();
}

Renderer::~Renderer() {
    batch_.reset();
    // Textures still alive see the renderer gone and leave their copies to SDL,
    // which frees them with the renderer.
    life_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (target_) SDL_FreeSurface(target_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Screen Renderer::updateScreen() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    Screen s = Screen::fit(w, h);
    if (auto* world = engine_.service<RenderWorld>()) world->setScreen(s);
    return s;
}

SDL_Texture* Renderer::gpuTexture(const Texture* texture, int variant, RenderStats& stats) {
    if (!texture || !texture->surface()) return nullptr;
    const std::weak_ptr<char>& owner = texture->gpuOwner_;
    bool ours = !owner.expired() && !owner.owner_before(life_) && !life_.owner_before(owner);
    if (!ours) {
        if (!owner.expired())
            for (auto& g : texture->gpu_)
                if (g.texture) SDL_DestroyTexture(g.texture);
        for (auto& g : texture->gpu_) g = {};
        texture->gpuOwner_ = life_;
    }
    auto& g = texture->gpu_[variant & 3];
    if (g.texture && g.version == texture->version()) return g.texture;
    if (g.texture) SDL_DestroyTexture(g.texture);
    SDL_Surface* flipped = variant ? mirrored(texture->surface(), variant & 1, variant & 2) : nullptr;
    g.texture = SDL_CreateTextureFromSurface(sdl_, flipped ? flipped : texture->surface());
    if (flipped) SDL_FreeSurface(flipped);
    g.version = texture->version();
    if (!g.texture) {
        Log::line("Texture " + texture->name() + " cannot be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    ++stats.textureUploads;
    return g.texture;
}

void Renderer::draw() {
    auto* world = engine_.service<RenderWorld>();
    Screen s = updateScreen();
    batch_->begin(s);
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect area{s.viewportX, s.viewportY, s.width, s.height};
    SDL_RenderSetViewport(sdl_, &area);
    Camera* camera = world ? world->mainCamera() : nullptr;
    Color bg = camera ? camera->backgroundColor() : Color::black();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderFillRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (world) {
        if (camera)
            for (WorldRenderer* r : world->renderers())
                if (r->isActiveAndEnabled()) r->draw(*batch_, *camera);
        for (RenderOverlay* o : world->overlays()) o->drawOverlay(*batch_);
    }
    batch_->end();
    SDL_RenderFlush(sdl_);
    last_ = batch_->stats();
}

void Renderer::render() {
    draw();
    if (window_) SDL_RenderPresent(sdl_);
}

void Renderer::toggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Renderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

PixelImage Renderer::capture() const {
    PixelImage img;
    if (target_) {
        img.width = target_->w;
        img.height = target_->h;
        img.pixels.resize(static_cast<size_t>(img.width) * img.height);
        SDL_LockSurface(target_);
        for (int y = 0; y < img.height; ++y)
            std::memcpy(&img.pixels[static_cast<size_t>(y) * img.width],
                        static_cast<const uint8_t*>(target_->pixels) + static_cast<size_t>(y) * target_->pitch,
                        static_cast<size_t>(img.width) * 4);
        SDL_UnlockSurface(target_);
        return img;
    }
    SDL_GetRendererOutputSize(sdl_, &img.width, &img.height);
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), img.width * 4);
    return img;
}

void Renderer::saveScreenshot(const std::filesystem::path& file) const {
    PixelImage img = capture();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw AssetError(file.string(), std::string("cannot hold the picture: ") + SDL_GetError());
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw AssetError(file.string(), std::string("cannot be written: ") + IMG_GetError());
}

}  // namespace eng
