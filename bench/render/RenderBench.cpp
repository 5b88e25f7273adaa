// A level-sized frame drawn by the software renderer at 1280 x 720: 500 world
// sprites from two atlases (a third of them mirrored, some turned), 30 texts
// that do not change and 20 UI images. Reports milliseconds per frame, draw
// calls, and texture uploads per frame once warm (which must be 0).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Core.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/PlatformStack.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

// A 512 x 512 atlas of 16 x 16 cells of 32 x 32 pixels, each a framed blob
// with transparent corners, so blending has real work.
eng::TexturePtr makeAtlas(uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            int cx = x % 32 - 16, cy = y % 32 - 16;
            uint32_t cell = static_cast<uint32_t>((x / 32) * 16 + y / 32) * 2654435761u + seed;
            bool inside = cx * cx + cy * cy < 15 * 15;
            uint32_t rgb = (cell & 0x7f7f7f) + 0x404040;
            px[y * (s->pitch / 4) + x] = inside ? (0xff000000u | rgb) : 0;
        }
    return std::make_shared<eng::Texture>(s, "atlas" + std::to_string(seed));
}

struct Level {
    Level(int sprites, int texts, int images)
        : sprites_(sprites), texts_(texts), images_(images), stack(engine, config()) {
        stack.assets();  // fonts come from the system package
        engine.registerScene(0, "Bench", [this](eng::Engine& e) { build(e); });
        engine.loadSceneNow(0);
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);  // warm: every texture uploaded
    }
    static eng::PlatformConfig config() {
        eng::PlatformConfig c;
        c.headless = true;
        c.width = 1280;
        c.height = 720;
        c.assetDir = VASTYN_ASSET_DIR;
        c.simulatedAds = false;
        return c;
    }
    void build(eng::Engine& e) {
        eng::GameObject& cam = e.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<eng::Camera>().setOrthographicSize(5.75f);  // one storey high
        eng::TexturePtr atlases[2] = {makeAtlas(1), makeAtlas(2)};
        eng::Random& rnd = e.random();
        for (int i = 0; i < sprites_; ++i) {
            int a = i < 300 ? 0 : 1;  // the house, then the zombies
            eng::PixelRect cell{(i % 16) * 32, (i / 16 % 16) * 32, 32, 32};
            auto sprite = std::make_shared<const eng::Sprite>(atlases[a], cell,
                                                              eng::Vec2{0.5f, 0.5f}, 32.0f, "cell");
            eng::GameObject& o = e.createObject("Sprite");
            o.transform().setPosition({rnd.range(-10.0f, 10.0f), rnd.range(-5.5f, 5.5f), 0});
            if (i % 3 == 0) o.transform().setEulerAngles({0, 180, 0});
            if (i % 10 == 0) o.transform().setEulerAngles({0, 0, rnd.range(0.0f, 360.0f)});
            o.addComponent<eng::SpriteRenderer>(sprite).setSortingOrder(a);
        }
        eng::GameObject& canvas = e.createObject("Canvas");
        eng::RectTransform::of(canvas);
        canvas.addComponent<eng::Canvas>();
        for (int i = 0; i < texts_; ++i) {
            eng::GameObject& t = canvas.createChild("Text");
            auto& r = eng::RectTransform::of(t);
            r.setSizeDelta({420, 60});
            r.setAnchoredPosition({-700.0f + (i % 3) * 700, -450.0f + (i / 3) * 100});
            t.addComponent<eng::Text>("Zombies left: " + std::to_string(100 + i), 40);
        }
        eng::TexturePtr icons = makeAtlas(3);
        for (int i = 0; i < images_; ++i) {
            eng::GameObject& g = canvas.createChild("Icon");
            auto& r = eng::RectTransform::of(g);
            r.setSizeDelta({100, 100});
            r.setAnchoredPosition({-900.0f + i * 95, 480});
            auto sprite =
                std::make_shared<const eng::Sprite>(icons, eng::PixelRect{i * 32 % 512, 0, 32, 32},
                                                    eng::Vec2{0.5f, 0.5f}, 32.0f, "icon");
            g.addComponent<eng::Image>(sprite);
        }
    }

    int sprites_, texts_, images_;
    eng::Engine engine;
    eng::PlatformStack stack;
};

void report(benchmark::State& state, const eng::RenderStats& s, long uploads) {
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["quads"] = s.quads;
    state.counters["uploads_per_frame"] =
        benchmark::Counter(static_cast<double>(uploads), benchmark::Counter::kAvgIterations);
}

// Args: world sprites, texts, UI images.
void BM_DrawLevelFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    eng::Renderer& r = level.stack.renderer();
    long uploads = 0;
    for (auto _ : state) {
        r.draw();
        uploads += r.stats().textureUploads;
    }
    report(state, r.stats(), uploads);
}
BENCHMARK(BM_DrawLevelFrame)
    ->Args({500, 30, 20})  // the level frame
    ->Args({0, 0, 0})      // clearing alone
    ->Args({500, 0, 0})
    ->Args({0, 30, 20})
    ->Unit(benchmark::kMillisecond);

// The whole frame: the engine's lists, input, UI layout and routing, drawing.
void BM_EngineFrame(benchmark::State& state) {
    Level level(500, 30, 20);
    long uploads = 0;
    for (auto _ : state) {
        level.engine.frame(1.0 / 60);
        uploads += level.stack.renderer().stats().textureUploads;
    }
    report(state, level.stack.renderer().stats(), uploads);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
