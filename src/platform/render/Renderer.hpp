#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteBatch.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class RenderWorld;
class Texture;
class WindowMode;

// There is no display to open a window on: no X server or Wayland compositor
// could be reached, or SDL fell back to a driver that shows nothing.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RendererConfig {
    // Off: draw into a surface with the software renderer, no display needed.
    bool window = false;
    int width = 1280, height = 720;
    std::string title = "Vastyn";
    bool vsync = true;
};

// Draws the render world each frame: the main camera's view of the world
// renderers, then the overlays (UI). In a window (accelerated where the
// system allows) or headless into a surface that tests and screenshots read.
class Renderer : public EngineSystem {
public:
    // Needs a RenderWorld service on the engine. Throws NoDisplayError when a
    // window is asked for and there is no display, std::runtime_error when SDL
    // cannot make the window or the renderer.
    Renderer(Engine& engine, RendererConfig config);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // EngineSystem: draw and show.
    void render() override;
    // Draws one frame without showing it.
    void draw();

    bool hasWindow() const { return window_ != nullptr; }
    bool software() const { return software_; }
    SDL_Window* window() const { return window_; }
    void toggleFullscreen();
    bool fullscreen() const;
    // Whether showing a frame waits for the display's refresh, so the main
    // loop need not wait itself.
    bool presentsWithVsync() const { return vsync_; }

    // Figures of the last frame drawn.
    const RenderStats& stats() const { return last_; }
    // The drawn pixels (the whole output, bars included): headless, the last
    // frame's; in a window, what the renderer holds now, so read them between
    // draw() and the frame being shown.
    PixelImage capture() const;
    // Writes the last frame as a PNG; throws AssetError naming the file when it cannot.
    void saveScreenshot(const std::filesystem::path& file) const;

    // The renderer's copy of a texture, made or refreshed when needed. Null texture: null.
    SDL_Texture* gpuTexture(const Texture* texture, RenderStats& stats);
    // What the software renderer blits for a region of a texture drawn w x h,
    // mirrored as asked: a copy already scaled and mirrored (it blits copies
    // fast but scales and mirrors slowly), or the texture itself where it
    // needs neither. A region with no see-through pixel gets a copy of its own
    // that is blitted unblended, a plain copy of pixels, while drawn at full
    // alpha. Kept while used; dropped after some frames without use.
    struct BlitSource {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // the part of `texture` to blit
    };
    BlitSource blitSource(const Texture* texture, PixelRect region, int w, int h, bool flipX,
                          bool flipY, uint8_t alpha, RenderStats& stats);

    // Draws a turned textured quad straight into the headless surface (SDL's
    // triangle filler is several times slower). False where there is no
    // surface of ours to draw into, or the quad is not a parallelogram.
    bool rasterQuad(const Texture* texture, const BatchVertex (&v)[4], const Screen& screen);

private:
    Screen updateScreen();
    void trimCopies();

    struct CopyKey {
        uint64_t texture, version;
        int x, y, w, h, dw, dh;
        bool flipX, flipY;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        SDL_Texture* texture;  // null: blit the texture itself
        uint64_t lastUsed;
        size_t pixels;
        bool opaque;
        bool blending;  // the copy's blend mode now
    };

    Engine& engine_;
    RendererConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless
    bool software_ = false;
    bool vsync_ = false;
    bool ownsVideo_ = false;
    std::unique_ptr<WindowMode> mode_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    std::unique_ptr<SpriteBatch> batch_;
    RenderStats last_;
    std::unordered_map<CopyKey, Copy, CopyHash> copies_;
    size_t copyPixels_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace eng
