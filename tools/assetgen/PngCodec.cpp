/*
 * Converts between images and PNG data. Encoding copies the pixels to a byte buffer, wraps that in
 * an SDL surface and lets SDL_image write into a growing memory sink. Loading from a file and
 * decoding from memory both end in fromSurface(), which converts whatever format was read to RGBA.
 * Failures become std::runtime_error carrying SDL's own text.
 */
#include "assetgen/PngCodec.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace assetgen {
namespace {

// Target of the stream callbacks below, which reach it through data1, so it must outlive the
// stream.
struct Sink {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

Sint64 sinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.size());
}

// A position before the start is refused and leaves pos alone. One past the end is allowed; the
// next write fills the gap with zeros.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos)
                                          : static_cast<Sint64>(s->bytes.size());
    Sint64 to = base + offset;
    if (to < 0) return -1;
    s->pos = static_cast<size_t>(to);
    return to;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Overwrites at pos and grows only when needed: 4 bytes at position 8 of a 10-byte sink make it 12
// long. Returns objects, not bytes, as SDL expects.
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    if (s->pos + n > s->bytes.size()) s->bytes.resize(s->pos + n);
    std::memcpy(s->bytes.data() + s->pos, data, n);
    s->pos += n;
    return count;
}

// Frees only the stream; the bytes stay with the Sink for encode() to return.
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Takes ownership of the loaded surface and frees it on every path, including the throws.
Image fromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) {
        throw std::runtime_error(what + ": not a readable PNG (" + SDL_GetError() + ")");
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> owned(loaded, SDL_FreeSurface);
    // RGBA32 means R, G, B, A in memory order on either endianness, which the byte indexing below
    // relies on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        throw std::runtime_error(what + ": cannot convert to RGBA (" + SDL_GetError() + ")");
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            image.at(x, y) = Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
        }
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace

std::vector<uint8_t> PngCodec::encode(const Image& image) {
    std::vector<uint8_t> pixels(static_cast<size_t>(image.width() * image.height() * 4));
    for (size_t i = 0; i < image.pixels().size(); ++i) {
        const Rgba& p = image.pixels()[i];
        // Fully transparent pixels carry no colour, so equal images give equal files.
        if (p.a == 0) continue;
        pixels[i * 4] = p.r;
        pixels[i * 4 + 1] = p.g;
        pixels[i * 4 + 2] = p.b;
        pixels[i * 4 + 3] = p.a;
    }
    // The surface borrows the pixel buffer without copying it, so the vector must live until the
    // surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width(), image.height(), 32,
                                           image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    }
    Sink sink;
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        throw std::runtime_error(std::string("cannot encode PNG: ") + SDL_GetError());
    }
    // A member is not moved implicitly on return, so without std::move the bytes would be copied.
    return std::move(sink.bytes);
}

Image PngCodec::load(const std::filesystem::path& path) {
    return fromSurface(IMG_Load(path.string().c_str()), path.string());
}

Image PngCodec::decode(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return fromSurface(IMG_Load_RW(rw, 1), "PNG data");
}

}  // namespace assetgen
