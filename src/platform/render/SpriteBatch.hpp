#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Screen.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;
class Renderer;

// A corner to draw: position in draw pixels (x right, y down from the game
// area's top-left), colour, texture coordinates. Laid out like SDL_Vertex.
struct BatchVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct RenderStats {
    int batches = 0;         // runs of one texture: one SDL_RenderGeometry each on a GPU
    int textureUploads = 0;  // textures created or replaced on the renderer
    int quads = 0;
    int triangles = 0;
    int opaqueBlits = 0;  // software: pictures copied unblended, with nothing see-through
};

// Collects what a frame draws and hands it to SDL in runs of one texture.
// World renderers and UI graphics draw through it.
class SpriteBatch {
public:
    SpriteBatch(Renderer& renderer, SDL_Renderer* sdl, bool software);

    // Starts a frame on `screen` with fresh figures.
    void begin(const Screen& screen);
    // Hands over what is pending; the figures stay readable until the next begin.
    void end();

    const Screen& screen() const { return screen_; }
    // A screen position (y up) as a draw position (y down).
    Vec2 toDraw(Vec3 screenPos) const {
        return {screenPos.x, static_cast<float>(screen_.height) - screenPos.y};
    }

    static BatchVertex vertex(Vec2 drawPos, Color c, float u, float v);

    // Four corners in order around the quad; a null texture fills with the colour.
    void quad(const Texture* texture, const BatchVertex (&v)[4]);
    // `count` corners making count / 3 triangles.
    void triangles(const Texture* texture, const BatchVertex* v, int count);
    // Hands the pending run to SDL; called before any other drawing and at the end.
    void flush();

    RenderStats& stats() { return stats_; }

private:
    void use(const Texture* texture);
    bool drawQuadNow(const Texture* texture, const BatchVertex (&v)[4]);

    Renderer& renderer_;
    SDL_Renderer* sdl_;
    bool software_;
    Screen screen_;
    const Texture* current_ = nullptr;
    bool hasCurrent_ = false;
    std::vector<BatchVertex> vertices_;
    std::vector<int> indices_;
    RenderStats stats_;
};

}  // namespace eng
