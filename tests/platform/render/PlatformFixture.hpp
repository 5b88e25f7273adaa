#pragma once

// A headless engine with the whole engine layer on it (software drawing into
// a small surface, recorded audio, injected input, scripted ads), and helpers
// to make pictures and read pixels. Shared by the engine-layer tests.
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"
#include "platform/services/PlatformStack.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/Harness.hpp"

namespace vtest {

// A fresh folder under the system's temporary one, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> n{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vastyn-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline eng::PlatformConfig headlessConfig(int width, int height,
                                          std::filesystem::path assets = {}) {
    eng::PlatformConfig c;
    c.headless = true;
    c.width = width;
    c.height = height;
    c.assetDir = assets.empty() ? std::filesystem::path(VASTYN_ASSET_DIR) : assets;
    c.simulatedAds = false;
    return c;
}

struct PlatformFixture {
    explicit PlatformFixture(int width = 320, int height = 180, std::filesystem::path assets = {})
        : stack(h.engine(), headlessConfig(width, height, std::move(assets))) {}

    eng::Engine& engine() { return h.engine(); }

    // A root camera tagged as the main one.
    eng::Camera& camera(float orthographicSize = 5, eng::Vec3 at = {0, 0, -10}) {
        eng::GameObject& o = h.make("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(at);
        auto& c = o.addComponent<eng::Camera>();
        c.setOrthographicSize(orthographicSize);
        c.setBackgroundColor(eng::Color::black());
        return c;
    }
    eng::Canvas& canvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        eng::GameObject& o = h.make(name);
        eng::RectTransform::of(o);
        auto& c = o.addComponent<eng::Canvas>();
        c.setSortingOrder(sortingOrder);
        return c;
    }
    // One frame, then its pixels.
    eng::PixelImage frame() {
        h.frame();
        return stack.renderer().capture();
    }

    Harness h;
    eng::PlatformStack stack;
};

// A texture of w x h pixels of one colour (0xAARRGGBB).
inline eng::TexturePtr solidTexture(uint32_t argb, int w = 4, int h = 4) {
    return eng::Texture::solid(w, h, argb, "solid");
}

// A w x h texture whose left half is `left` and right half `right`.
inline eng::TexturePtr splitTexture(uint32_t left, uint32_t right, int w = 4, int h = 4,
                                    bool topBottom = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool first = topBottom ? y < h / 2 : x < w / 2;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = first ? left : right;
        }
    return std::make_shared<eng::Texture>(s, "split");
}

// RGB of a pixel, alpha dropped.
inline uint32_t rgb(const eng::PixelImage& img, int x, int y) {
    return img.at(x, y) & 0xffffff;
}

}  // namespace vtest
