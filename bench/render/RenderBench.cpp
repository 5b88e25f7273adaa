// A level-sized frame drawn by the software renderer at 1280 x 720: a back
// wall of opaque tiles (wallpaper, walls and slabs have no see-through pixel),
// 500 world sprites from two atlases (a third of them mirrored, some turned),
// 30 texts that do not change, one that changes every frame (a timer), 20
// UI images and a hidden panel. Reports milliseconds per frame, batches (runs of one texture:
// what a GPU would take as one draw call), pictures blitted unblended, and
// texture uploads per frame once warm (the changing text's only).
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

// 256 x 256 of 8 x 8 opaque cells of 32 x 32 pixels: planks and bricks.
eng::TexturePtr makeOpaqueAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint32_t cell = static_cast<uint32_t>((x / 32) * 8 + y / 32) * 2654435761u;
            uint32_t grain = static_cast<uint32_t>((x * 7 + y * 13) % 17) * 0x030303;
            px[y * (s->pitch / 4) + x] = 0xff000000u | ((cell & 0x3f3f3f) + 0x202020 + grain);
        }
    return std::make_shared<eng::Texture>(s, "tiles");
}

struct Level {
    Level(int tiles, int sprites, int texts, int images)
        : tiles_(tiles),
          sprites_(sprites),
          texts_(texts),
          images_(images),
          stack(engine, config()) {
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
        // The back wall: whole tiles two units square, row by row over the view.
        eng::TexturePtr tiles = makeOpaqueAtlas();
        for (int i = 0; i < tiles_; ++i) {
            eng::PixelRect cell{(i % 8) * 32, (i / 8 % 8) * 32, 32, 32};
            auto sprite = std::make_shared<const eng::Sprite>(tiles, cell, eng::Vec2{0.5f, 0.5f},
                                                              16.0f, "tile");
            eng::GameObject& o = e.createObject("Tile");
            o.transform().setPosition({-10.0f + (i % 11) * 2.0f, -5.0f + (i / 11 % 6) * 2.0f, 0});
            o.addComponent<eng::SpriteRenderer>(sprite).setSortingOrder(-1);
        }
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
        // A hidden panel (the pause panel while playing): four rows of a
        // button with its label, a slider with its fill and handle.
        eng::GameObject& panel = canvas.createChild("Panel");
        eng::RectTransform::of(panel).setSizeDelta({900, 800});
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& b = panel.createChild("Button");
            auto& br = eng::RectTransform::of(b);
            br.setSizeDelta({560, 110});
            br.setAnchoredPosition({0, 300.0f - i * 200});
            b.addComponent<eng::Image>();
            eng::GameObject& label = b.createChild("Label");
            eng::RectTransform::of(label).setAnchors({0, 0}, {1, 1});
            label.addComponent<eng::Text>("Resume", 52);
            eng::GameObject& slider = panel.createChild("Slider");
            auto& sr = eng::RectTransform::of(slider);
            sr.setSizeDelta({560, 40});
            sr.setAnchoredPosition({0, 220.0f - i * 200});
            slider.addComponent<eng::Image>();
            for (const char* part : {"Fill", "Handle"}) {
                eng::GameObject& p = slider.createChild(part);
                eng::RectTransform::of(p).setAnchors({0, 0}, {0.5f, 1});
                p.addComponent<eng::Image>();
            }
        }
        panel.setActive(false);
        if (texts_ > 0) {
            eng::GameObject& t = canvas.createChild("Timer");
            auto& r = eng::RectTransform::of(t);
            r.setSizeDelta({300, 80});
            r.setAnchoredPosition({0, 380});
            timer = &t.addComponent<eng::Text>("00:00.00", 56);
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

    // The timer's next text; every frame shows another.
    void tick() {
        if (!timer) return;
        ++ticks_;
        timer->setText(std::to_string(ticks_ / 6000 % 60) + ":" +
                       std::to_string(ticks_ / 100 % 60) + "." + std::to_string(ticks_ % 100));
    }

    int tiles_, sprites_, texts_, images_;
    long ticks_ = 0;
    eng::Text* timer = nullptr;
    eng::Engine engine;
    eng::PlatformStack stack;
};

void report(benchmark::State& state, const eng::RenderStats& s, long uploads) {
    state.counters["batches"] = s.batches;
    state.counters["quads"] = s.quads;
    state.counters["opaque_blits"] = s.opaqueBlits;
    state.counters["uploads_per_frame"] =
        benchmark::Counter(static_cast<double>(uploads), benchmark::Counter::kAvgIterations);
}

// Args: opaque tiles, world sprites, texts (one more that changes), UI images.
void BM_DrawLevelFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    eng::Renderer& r = level.stack.renderer();
    long uploads = 0;
    for (auto _ : state) {
        level.tick();
        r.draw();
        uploads += r.stats().textureUploads;
    }
    report(state, r.stats(), uploads);
}
BENCHMARK(BM_DrawLevelFrame)
    ->Args({66, 500, 30, 20})  // the level frame
    ->Args({0, 0, 0, 0})       // clearing alone
    ->Args({66, 0, 0, 0})      // the back wall alone
    ->Args({0, 500, 0, 0})
    ->Args({0, 0, 30, 20})
    ->Unit(benchmark::kMillisecond);

// The whole frame: the engine's lists, input, UI layout and routing, drawing.
void BM_EngineFrame(benchmark::State& state) {
    Level level(66, 500, 30, 20);
    long uploads = 0;
    for (auto _ : state) {
        level.tick();
        level.engine.frame(1.0 / 60);
        uploads += level.stack.renderer().stats().textureUploads;
    }
    report(state, level.stack.renderer().stats(), uploads);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The frame without drawing (a headless run simulating): lists, input, UI
// layout and routing over the canvas.
void BM_EngineFrameUndrawn(benchmark::State& state) {
    Level level(66, 500, 30, 20);
    level.engine.removeSystem(&level.stack.renderer());
    for (auto _ : state) {
        level.tick();
        level.engine.frame(1.0 / 60);
    }
}
BENCHMARK(BM_EngineFrameUndrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
