/*
 * Gathers quads and triangle lists into runs of one texture and draws each run with a single SDL
 * call. A frame goes begin, then quads and triangles, then end; use() flushes the pending run
 * whenever the texture changes. With the software renderer a quad is first tried as a plain fill
 * or copy, then handed to the renderer's rasterQuad, and queued only if both decline. Since those
 * two draw at once, the queue is flushed before them to keep the painting order.
 */
#include "platform/render/SpriteBatch.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"

namespace eng {

// flush() passes the vertex array to SDL through a reinterpret_cast, which relies on this matching
// layout.
static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(BatchVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(BatchVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

bool sameColour(const BatchVertex& a, const BatchVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

SpriteBatch::SpriteBatch(Renderer& renderer, SDL_Renderer* sdl, bool software)
    : renderer_(renderer), sdl_(sdl), software_(software) {
    // Room for 1024 quads at 4 vertices and 6 indices each.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void SpriteBatch::begin(const Screen& screen) {
    // The queue is not cleared here, so end() must have run: leftover vertices would be drawn with
    // a null texture.
    screen_ = screen;
    stats_ = {};
    current_ = nullptr;
    hasCurrent_ = false;
}

void SpriteBatch::end() {
    flush();
    hasCurrent_ = false;
}

BatchVertex SpriteBatch::vertex(Vec2 p, Color c, float u, float v) {
    BatchVertex out;
    out.x = p.x;
    out.y = p.y;
    out.r = channel(c.r);
    out.g = channel(c.g);
    out.b = channel(c.b);
    out.a = channel(c.a);
    out.u = u;
    out.v = v;
    return out;
}

void SpriteBatch::use(const Texture* texture) {
    // Null is a valid texture (plain colour), so hasCurrent_ tells a run of it from no run at all.
    if (hasCurrent_ && texture == current_) return;
    flush();
    current_ = texture;
    hasCurrent_ = true;
    ++stats_.batches;
}

void SpriteBatch::quad(const Texture* texture, const BatchVertex (&v)[4]) {
    // Cull what lies wholly outside the game area.
    float minX = std::min({v[0].x, v[1].x, v[2].x, v[3].x}),
          maxX = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    float minY = std::min({v[0].y, v[1].y, v[2].y, v[3].y}),
          maxY = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    // Skipped quads return before use(), so they neither split a run nor count in the figures.
    if (maxX < 0 || maxY < 0 || minX > screen_.width || minY > screen_.height) return;
    if (v[0].a == 0 && v[1].a == 0 && v[2].a == 0 && v[3].a == 0) return;
    use(texture);
    ++stats_.quads;
    if (software_) {
        // True means nothing is left to do, even when nothing was visible.
        if (drawQuadNow(texture, v)) return;
        flush();
        if (renderer_.rasterQuad(texture, v, screen_)) return;
    }
    // The base is read before the insert: with 4 vertices queued, the new quad's indices are 4, 5,
    // 6 and 4, 6, 7.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    stats_.triangles += 2;
}

void SpriteBatch::triangles(const Texture* texture, const BatchVertex* v, int count) {
    if (count < 3) return;
    use(texture);
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + count);
    // Corners beyond a multiple of three get no index: a count of 8 gives 6 indices, 2 triangles.
    for (int i = 0; i < count - count % 3; ++i) indices_.push_back(base + i);
    stats_.triangles += count / 3;
}

// The software renderer blits upright rectangles far faster than it fills
// triangles: send those as copies (mirrored ones from mirrored copies of the
// texture) and leave only turned quads to the triangle path.
bool SpriteBatch::drawQuadNow(const Texture* texture, const BatchVertex (&v)[4]) {
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (auto& c : v) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const BatchVertex* tl = nullptr;
    const BatchVertex* br = nullptr;
    const BatchVertex* tr = nullptr;
    for (auto& c : v) {
        bool left = c.x == minX, right = c.x == maxX, top = c.y == minY, bottom = c.y == maxY;
        // Each corner must sit exactly on a corner of the bounding box, otherwise the quad is
        // turned or skewed.
        if (!(left || right) || !(top || bottom)) return false;
        if (left && top) tl = &c;
        if (right && bottom) br = &c;
        if (right && top) tr = &c;
        if (!sameColour(c, v[0])) return false;
    }
    if (!tl || !br || !tr || tl == br || maxX - minX < 1e-3f || maxY - minY < 1e-3f) return false;
    // Whole pixels, edges rounded alike: neighbouring tiles meet without a seam.
    float x0 = std::round(minX), y0 = std::round(minY);
    SDL_FRect dst{x0, y0, std::round(maxX) - x0, std::round(maxY) - y0};
    // From 10.1 to 10.4 both edges round to 10: no pixel to fill, so the quad counts as done.
    if (dst.w <= 0 || dst.h <= 0) return true;
    if (!texture) {
        flush();
        // A solid colour covers what lies below: a plain fill.
        SDL_SetRenderDrawBlendMode(sdl_, v[0].a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, v[0].r, v[0].g, v[0].b, v[0].a);
        SDL_RenderFillRectF(sdl_, &dst);
        // SDL also uses this mode for untextured geometry, so an opaque fill must not leave
        // blending off for later runs.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        return true;
    }
    // A quarter-turned picture is upright too but its texture runs the other way.
    if (std::fabs(tr->u - br->u) > 1e-6f || std::fabs(tr->v - tl->v) > 1e-6f) return false;
    // A left corner with the larger u means mirrored: u from 0.375 to 0.25 on a 256 pixel wide
    // texture gives flipX and a region at x 64, 32 wide.
    bool flipX = tl->u > br->u, flipY = tl->v > br->v;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float ua = std::min(tl->u, br->u), ub = std::max(tl->u, br->u);
    float va = std::min(tl->v, br->v), vb = std::max(tl->v, br->v);
    PixelRect region{static_cast<int>(std::lround(ua * tw)), static_cast<int>(std::lround(va * th)),
                     0, 0};
    region.w = static_cast<int>(std::lround(ub * tw)) - region.x;
    region.h = static_cast<int>(std::lround(vb * th)) - region.y;
    if (region.w <= 0 || region.h <= 0) return true;
    flush();  // turned quads of this run were queued before this one
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    Renderer::BlitSource b =
        renderer_.blitSource(texture, region, w, h, flipX, flipY, v[0].a, stats_);
    if (!b.texture) return true;
    // The modulation stays on the texture after the copy, so each blit sets its own.
    SDL_SetTextureColorMod(b.texture, v[0].r, v[0].g, v[0].b);
    SDL_SetTextureAlphaMod(b.texture, v[0].a);
    SDL_Rect src{b.x, b.y, b.w, b.h};
    SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
    SDL_RenderCopy(sdl_, b.texture, &src, &out);
    return true;
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    // current_ must still be the queued run's texture here, which is why use() flushes before
    // replacing it.
    SDL_Texture* t = renderer_.gpuTexture(current_, stats_);
    if (t) {
        // The vertices carry the colours; a tint left by an earlier blit of this texture would
        // multiply into them.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_RenderGeometry(sdl_, t, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
