/*
 * Draws the render world through SDL, into a window or, without one, into a memory surface. A
 * frame clears the output, paints the background, lets the renderers and then the overlays fill
 * the sprite batch, and flushes. Pictures reach SDL as one upload per texture or as copies made
 * for one region and size, which age by frame_ until they are trimmed; rasterQuad instead writes
 * pixels straight into the memory surface. Whatever is made from the SDL renderer ends with it,
 * which sets the order in the destructor.
 */
#include "platform/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderOverlay.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/WindowMode.hpp"
#include "platform/render/WorldRenderer.hpp"

namespace eng {
namespace {

// A region of an ARGB surface resampled (nearest pixel) to w x h, mirrored as asked.
SDL_Surface* resampled(SDL_Surface* src, PixelRect r, int w, int h, bool flipX, bool flipY) {
    // The caller owns the result, which is null when SDL cannot make it.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(src);
    const auto* base = static_cast<const uint8_t*>(src->pixels);
    for (int y = 0; y < h; ++y) {
        // Samples at pixel centres: 4 rows stretched to 8 are read as 0, 0, 1, 1, 2, 2, 3, 3. The
        // min keeps the index within the last row.
        int sy = r.y + std::min(r.h - 1, static_cast<int>((y + 0.5) * r.h / h));
        // Mirrors within the region: with r.y 10 and r.h 4, row 10 becomes 13 and row 13 becomes
        // 10.
        if (flipY) sy = 2 * r.y + r.h - 1 - sy;
        const auto* row =
            reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(sy) * src->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<size_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            int sx = std::min(r.w - 1, static_cast<int>((x + 0.5) * r.w / w));
            dst[x] = row[r.x + (flipX ? r.w - 1 - sx : sx)];
        }
    }
    SDL_UnlockSurface(src);
    return out;
}

// Whether every pixel of a region of an ARGB surface is fully opaque.
bool opaqueRegion(SDL_Surface* src, PixelRect r) {
    // A region that leaves the surface counts as not opaque, which also keeps the loops below
    // inside the pixels.
    if (r.x < 0 || r.y < 0 || r.x + r.w > src->w || r.y + r.h > src->h) return false;
    SDL_LockSurface(src);
    const auto* base = static_cast<const uint8_t*>(src->pixels);
    bool opaque = true;
    for (int y = r.y; y < r.y + r.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * src->pitch);
        for (int x = r.x; x < r.x + r.w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(src);
    return opaque;
}

// Copies not drawn for this many frames are let go; past the pixel budget the
// oldest go first.
constexpr uint64_t kCopyFrames = 300;
// 48 * 2^20 is 50,331,648 pixels, or 192 MiB at four bytes each.
constexpr size_t kCopyPixelBudget = size_t{48} << 20;

// Why no window can be shown, for a video driver that shows nothing (SDL
// falls back to "offscreen" when it finds no display).
std::string noDisplay(const char* driver) {
    // A driver chosen through the environment is the nearest cause, so it is reported before the
    // display variables are looked at.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return std::string("no display: SDL_VIDEODRIVER=") + asked + " shows no window";
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland))
        return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return std::string("no display could be opened (DISPLAY=") + (x ? x : "") +
           ", WAYLAND_DISPLAY=" + (wayland ? wayland : "") + "; SDL fell back to '" + driver + "')";
}

}  // namespace

Renderer::Renderer(Engine& engine, RendererConfig config)
    : engine_(engine), config_(std::move(config)) {
    if (config_.window) {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw NoDisplayError(std::string("no display could be opened (") + SDL_GetError() +
                                 ")");
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            // The destructor does not run when the constructor throws, so the subsystem is given
            // back here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw NoDisplayError(noDisplay(driver));
        }
        ownsVideo_ = true;
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, config_.width, config_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_)
            throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, 320, 240);
        Uint32 flags = SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdl_ = SDL_CreateRenderer(window_, -1, flags);
        // Having no accelerated driver is not fatal: SDL's software renderer is tried before
        // giving up.
        if (!sdl_) {
            Log::line(std::string("No accelerated renderer (") + SDL_GetError() +
                      "), drawing in software");
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl_)
            throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_RendererInfo info;
        // Read back from SDL because the renderer may differ from what was asked for, vsync
        // included.
        SDL_GetRendererInfo(sdl_, &info);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        mode_ = std::make_unique<WindowMode>(window_);
    } else {
        // This format matches the 32-bit pixels that rasterQuad writes and capture() copies out.
        target_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        if (!target_)
            throw std::runtime_error(std::string("cannot make the drawing surface: ") +
                                     SDL_GetError());
        sdl_ = SDL_CreateSoftwareRenderer(target_);
        if (!sdl_)
            throw std::runtime_error(std::string("cannot create the software renderer: ") +
                                     SDL_GetError());
        software_ = true;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // The batch is given sdl_ and software_, so both have to be settled by now.
    batch_ = std::make_unique<SpriteBatch>(*this, sdl_, software_);
    // Gives the render world its screen before the first frame, so conversions can be made at
    // once.
    updateScreen();
}

Renderer::~Renderer() {
    // These two were given the window and the SDL renderer, so they go before either is destroyed.
    mode_.reset();
    batch_.reset();
    copies_.clear();  // SDL frees their textures with the renderer
    // Textures still alive see the renderer gone and leave their copies to SDL,
    // which frees them with the renderer.
    life_.reset();
    // The renderer goes before the window or surface it draws into.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (target_) SDL_FreeSurface(target_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Screen Renderer::updateScreen() {
    int w = 0, h = 0;
    // Asked again for each frame, so a resized window is picked up at the next draw. The size is
    // in real pixels, which on a high-DPI display can exceed the window's own size.
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    Screen s = Screen::fit(w, h);
    if (auto* world = engine_.service<RenderWorld>()) world->setScreen(s);
    return s;
}

SDL_Texture* Renderer::gpuTexture(const Texture* texture, RenderStats& stats) {
    if (!texture || !texture->surface()) return nullptr;
    const std::weak_ptr<char>& owner = texture->gpuOwner_;
    // Two smart pointers share an owner when neither orders before the other, so this tells
    // whether the copy was made under this renderer's life_.
    bool ours = !owner.expired() && !owner.owner_before(life_) && !life_.owner_before(owner);
    if (!ours) {
        // Another renderer's copy (tests make several): let it go if that one still lives.
        if (texture->gpu_ && !owner.expired()) SDL_DestroyTexture(texture->gpu_);
        // If the owner has expired, SDL freed the copy together with its renderer, so the pointer
        // is only forgotten and not destroyed a second time.
        texture->gpu_ = nullptr;
        texture->gpuOwner_ = life_;
    }
    // An upload is good for one version of the picture; after a change it is destroyed and made
    // anew.
    if (texture->gpu_ && texture->gpuVersion_ == texture->version()) return texture->gpu_;
    if (texture->gpu_) SDL_DestroyTexture(texture->gpu_);
    texture->gpu_ = SDL_CreateTextureFromSurface(sdl_, texture->surface());
    texture->gpuVersion_ = texture->version();
    // gpu_ stays null, so the next call tries the upload again.
    if (!texture->gpu_) {
        Log::line("Texture " + texture->name() + " cannot be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture->gpu_, SDL_BLENDMODE_BLEND);
    ++stats.textureUploads;
    return texture->gpu_;
}

// Folds in the fields of the key one after another, with the two flips as one number: 1 for flipX,
// 2 for flipY, 3 for both. A collision costs time but not correctness, as a hash map compares the
// keys as well.
size_t Renderer::CopyHash::operator()(const CopyKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0)})
        h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h);
}

// Finds or makes the picture for one region at one size and returns it with the rect to draw from.
// The version is part of the key, so a changed texture gets a new entry while the old one ages out
// in trimCopies. An empty source means there is nothing to draw.
Renderer::BlitSource Renderer::blitSource(const Texture* texture, PixelRect r, int w, int h,
                                          bool flipX, bool flipY, uint8_t alpha,
                                          RenderStats& stats) {
    if (!texture || !texture->surface() || w <= 0 || h <= 0) return {};
    CopyKey key{texture->id(), texture->version(), r.x, r.y, r.w, r.h, w, h, flipX, flipY};
    auto it = copies_.find(key);
    if (it == copies_.end()) {
        const bool asIs = !flipX && !flipY && w == r.w && h == r.h;
        const bool opaque = opaqueRegion(texture->surface(), r);
        Copy c{nullptr, frame_, 0, opaque, true};
        // Unscaled and unmirrored, the shared upload would do. An opaque region still gets a copy
        // of its own, so that its blending can be turned off without changing the shared texture.
        if (!asIs || opaque) {
            SDL_Surface* s = resampled(texture->surface(), r, w, h, flipX, flipY);
            // Nothing is stored on a failure, so the next call tries again.
            if (!s) return {};
            c.texture = SDL_CreateTextureFromSurface(sdl_, s);
            SDL_FreeSurface(s);
            if (!c.texture) return {};
            c.blending = !opaque;
            SDL_SetTextureBlendMode(c.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            ++stats.textureUploads;
            // Only copies with a texture of their own count towards the budget; other entries keep
            // 0 pixels.
            c.pixels = static_cast<size_t>(w) * h;
            copyPixels_ += c.pixels;
        }
        it = copies_.emplace(key, c).first;
    }
    Copy& c = it->second;
    c.lastUsed = frame_;
    // Without its own copy, the entry stands for a region of the shared upload, whose texture is
    // null if the upload failed.
    if (!c.texture) {
        SDL_Texture* t = gpuTexture(texture, stats);
        return {t, r.x, r.y, r.w, r.h};
    }
    if (c.opaque) {
        // A fading opaque picture blends like any other.
        const bool blend = alpha < 255;
        // The mode is set only when it changes: alphas of 255, 128, 128, 255 on a new copy switch
        // it twice.
        if (blend != c.blending) {
            SDL_SetTextureBlendMode(c.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            c.blending = blend;
        }
        if (!blend) ++stats.opaqueBlits;
    }
    // The copy already has its final size and mirroring, so the whole of it is the source.
    return {c.texture, 0, 0, w, h};
}

void Renderer::trimCopies() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        // At frame 1000 a copy last used at 699 goes, and one last used at 700 stays.
        if (frame_ - it->second.lastUsed > kCopyFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            copyPixels_ -= it->second.pixels;
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
    if (copyPixels_ <= kCopyPixelBudget) return;
    // The map is not ordered by age, so the keys are copied out and sorted, and each is looked up
    // again before it is erased.
    std::vector<std::pair<uint64_t, CopyKey>> byAge;
    for (auto& [k, c] : copies_) byAge.emplace_back(c.lastUsed, k);
    std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [used, k] : byAge) {
        // Goes down to half the budget, not just below it, so that a few new copies do not bring
        // on the same work at the next trim.
        if (copyPixels_ <= kCopyPixelBudget / 2 || used == frame_) break;
        auto it = copies_.find(k);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        copyPixels_ -= it->second.pixels;
        copies_.erase(it);
    }
}

// Returns true when the quad is dealt with, even if none of it shows, and false when it has to be
// drawn another way. It takes only textured parallelograms with one colour at all four corners,
// and only when drawing into the memory surface.
bool Renderer::rasterQuad(const Texture* texture, const BatchVertex (&v)[4], const Screen& screen) {
    if (!target_ || !texture || !texture->surface()) return false;
    // p = v0 + a (v1 - v0) + b (v3 - v0); a parallelogram has v2 = v1 + v3 - v0.
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y, fx = v[3].x - v[0].x,
                fy = v[3].y - v[0].y;
    // With v0 (0, 0), v1 (10, 0) and v3 (0, 5), v2 belongs at (10, 5); at (10.6, 5) it is more
    // than half a pixel off and the quad is refused.
    if (std::fabs(v[0].x + ex + fx - v[2].x) > 0.5f || std::fabs(v[0].y + ey + fy - v[2].y) > 0.5f)
        return false;
    // The signed area in pixels: 50 for an upright quad of 10 x 5, negative when it is mirrored.
    const float det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-6f) return true;  // edge-on: nothing to see
    for (int i = 1; i < 4; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a)
            return false;
    SDL_RenderFlush(sdl_);  // what was queued before lies under this quad

    const float inv = 1.0f / det;
    // d(a, b) per pixel step in x and in y.
    const float dax = fy * inv, day = -fx * inv, dbx = -ey * inv, dby = ex * inv;
    float minX = std::min({v[0].x, v[1].x, v[2].x, v[3].x}),
          maxX = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    float minY = std::min({v[0].y, v[1].y, v[2].y, v[3].y}),
          maxY = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    // The box is cut to the game area and stays in its coordinates; the viewport offset is added
    // for each row below.
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        x1 = std::min(screen.width, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))),
        y1 = std::min(screen.height, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return true;

    SDL_Surface* src = texture->surface();
    const float tw = static_cast<float>(src->w), th = static_cast<float>(src->h);
    // Texel coordinates, affine in (a, b).
    const float s0 = v[0].u * tw, t0 = v[0].v * th;
    const float sa = (v[1].u - v[0].u) * tw, ta = (v[1].v - v[0].v) * th;
    const float sb = (v[3].u - v[0].u) * tw, tb = (v[3].v - v[0].v) * th;
    const uint32_t cr = v[0].r, cg = v[0].g, cb = v[0].b, ca = v[0].a;
    // x / 255 for x up to 255 * 255, without dividing.
    auto div255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    // Full white leaves a texel as it is, so the loop can skip the multiplications.
    const bool plain = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    // Texel steps per pixel along x, in 16.16 fixed point.
    const float dsx = sa * dax + sb * dbx, dtx = ta * dax + tb * dbx;
    // A step of half a texel becomes 32768, which makes moving along a row an integer addition.
    const auto fdsx = static_cast<int32_t>(dsx * 65536.0f),
               fdtx = static_cast<int32_t>(dtx * 65536.0f);
    // The pixels k (from x0) of a row where c + dc * k lies in [0, 1).
    auto span = [](float c, float dc, float& lo, float& hi) {
        // c hardly changes along the row, so either the whole row is inside and the limits stay,
        // or none of it is and hi below lo empties the span.
        if (std::fabs(dc) < 1e-9f) {
            if (c < 0 || c >= 1) hi = lo - 1;
            return;
        }
        // With c -0.25 and dc 0.1 the edges lie at k 2.5 and 12.5; rounded up below, that draws
        // pixels 3 to 12.
        float k0 = (0 - c) / dc, k1 = (1 - c) / dc;
        if (k0 > k1) std::swap(k0, k1);
        lo = std::max(lo, k0);
        hi = std::min(hi, k1);
    };
    SDL_LockSurface(target_);
    // Locals, not fields: stores into the target could otherwise alias them.
    const auto* texels = static_cast<const uint32_t*>(src->pixels);
    // The pitch is in bytes, but the texels are indexed as 32-bit values.
    const size_t texStride = static_cast<size_t>(src->pitch) / 4;
    auto* target = static_cast<uint8_t*>(target_->pixels);
    const size_t targetPitch = static_cast<size_t>(target_->pitch);
    const int32_t maxS = (src->w - 1) << 16, maxT = (src->h - 1) << 16;
    for (int y = y0; y < y1; ++y) {
        // The surface covers the whole output, so the viewport offset turns a position in the game
        // area into one on the surface.
        auto* row = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y + screen.viewportY) *
                                                             targetPitch) +
                    screen.viewportX;
        // Measured from v0 to the centre of the pixel.
        float px = x0 + 0.5f - v[0].x, py = y + 0.5f - v[0].y;
        float a = px * dax + py * day, b = px * dbx + py * dby;
        float lo = 0, hi = static_cast<float>(x1 - x0);
        // Both calls narrow the same limits, which leaves the pixels that lie between both pairs
        // of edges.
        span(a, dax, lo, hi);
        span(b, dbx, lo, hi);
        int ks = std::max(0, static_cast<int>(std::ceil(lo))),
            ke = std::min(x1 - x0, static_cast<int>(std::ceil(hi)));
        if (ks >= ke) continue;
        // The texel position is worked out afresh for each row, so the error of the rounded steps
        // does not build up from one row to the next.
        float as = a + dax * ks, bs = b + dbx * ks;
        auto fs = static_cast<int32_t>((s0 + as * sa + bs * sb) * 65536.0f);
        auto ft = static_cast<int32_t>((t0 + as * ta + bs * tb) * 65536.0f);
        for (int x = x0 + ks; x < x0 + ke; ++x, fs += fdsx, ft += fdtx) {
            // Rounding can put the ends of a span just outside the texture; the clamp brings them
            // back to its edge texels.
            int sx = std::clamp(fs, 0, maxS) >> 16, sy = std::clamp(ft, 0, maxT) >> 16;
            uint32_t p = texels[static_cast<size_t>(sy) * texStride + static_cast<size_t>(sx)];
            uint32_t texelAlpha = p >> 24;
            if (texelAlpha == 0) continue;
            // Most texels of an untinted sprite are opaque: a plain copy.
            if (plain && texelAlpha == 255) {
                row[x] = p;
                continue;
            }
            // For a texel and a tint that both have alpha 128, div255(16384) is (16384 + 1 + 64)
            // >> 8 = 64.
            uint32_t alpha = plain ? texelAlpha : div255(texelAlpha * ca);
            if (alpha == 0) continue;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, bl = p & 0xff;
            if (!plain) {
                r = div255(r * cr);
                g = div255(g * cg);
                bl = div255(bl * cb);
            }
            // The target keeps 255 - alpha of itself. An opaque target stays opaque: with alpha
            // 64, da is 64 + 191 = 255.
            uint32_t d = row[x], keep = 255 - alpha;
            uint32_t dr = div255(r * alpha + ((d >> 16) & 0xff) * keep);
            uint32_t dg = div255(g * alpha + ((d >> 8) & 0xff) * keep);
            uint32_t db = div255(bl * alpha + (d & 0xff) * keep);
            uint32_t da = alpha + div255((d >> 24) * keep);
            row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
    SDL_UnlockSurface(target_);
    return true;
}

void Renderer::draw() {
    auto* world = engine_.service<RenderWorld>();
    // Refreshed before anything is drawn, so that the camera converts with this frame's size.
    Screen s = updateScreen();
    batch_->begin(s);
    // The whole output is cleared to black first, which colours the bars around the game area; the
    // second viewport then confines the background and the sprites to that area.
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect area{s.viewportX, s.viewportY, s.width, s.height};
    SDL_RenderSetViewport(sdl_, &area);
    Camera* camera = world ? world->mainCamera() : nullptr;
    Color bg = camera ? camera->backgroundColor() : Color::black();
    // Blending is off for the fill, so the background replaces what is there, and on again for the
    // sprites.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderFillRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (world) {
        // Without a camera the world is skipped, but overlays are still drawn, as they are not
        // passed one.
        if (camera)
            for (WorldRenderer* r : world->renderers())
                if (r->isActiveAndEnabled()) r->draw(*batch_, *camera);
        for (RenderOverlay* o : world->overlays()) o->drawOverlay(*batch_);
    }
    batch_->end();
    // Makes SDL carry out its queued commands now; capture() reads the surface's memory directly
    // and would otherwise miss them.
    SDL_RenderFlush(sdl_);
    last_ = batch_->stats();
    ++frame_;
    // Checked every 60 frames, so an unused copy goes between 301 and 360 frames after its last
    // use.
    if (frame_ % 60 == 0) trimCopies();
}

void Renderer::render() {
    if (mode_) mode_->update();
    draw();
    // Without a window there is nothing to present, as the picture is already in target_.
    if (window_) SDL_RenderPresent(sdl_);
}

void Renderer::toggleFullscreen() {
    // mode_ exists only with a window; without one this does nothing and fullscreen() gives false.
    if (mode_) mode_->toggle();
}

bool Renderer::fullscreen() const {
    return mode_ && mode_->fullscreen();
}

PixelImage Renderer::capture() const {
    PixelImage img;
    if (target_) {
        img.width = target_->w;
        img.height = target_->h;
        img.pixels.resize(static_cast<size_t>(img.width) * img.height);
        SDL_LockSurface(target_);
        // Copied row by row because the surface's rows may be padded, while the image is packed
        // tightly.
        for (int y = 0; y < img.height; ++y)
            std::memcpy(&img.pixels[static_cast<size_t>(y) * img.width],
                        static_cast<const uint8_t*>(target_->pixels) +
                            static_cast<size_t>(y) * target_->pitch,
                        static_cast<size_t>(img.width) * 4);
        SDL_UnlockSurface(target_);
        return img;
    }
    SDL_GetRendererOutputSize(sdl_, &img.width, &img.height);
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    // SDL reads within the current viewport, so it is reset to take in the bars as well; draw()
    // sets it again for each frame.
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), img.width * 4);
    return img;
}

void Renderer::saveScreenshot(const std::filesystem::path& file) const {
    PixelImage img = capture();
    // The surface borrows the pixels of img without copying them, so img has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        img.pixels.data(), img.width, img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        throw AssetError(file.string(), std::string("cannot hold the picture: ") + SDL_GetError());
    int rc = IMG_SavePNG(s, file.c_str());
    // Freed before the result is looked at, so that a failed write does not leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0)
        throw AssetError(file.string(), std::string("cannot be written: ") + IMG_GetError());
}

}  // namespace eng
