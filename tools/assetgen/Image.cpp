/*
 * Draws into and cuts from a row-major pixel buffer. at() does no range check, so these methods
 * test each position with inside() first, which lets a rectangle or image hang over an edge and be
 * clipped.
 */
#include "assetgen/Image.hpp"

namespace assetgen {

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

void Image::fillRect(int x, int y, int w, int h, Rgba color) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (inside(i, j)) {
                at(i, j) = color;
            }
        }
    }
}

void Image::blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j) {
        for (int i = 0; i < src.width(); ++i) {
            if (inside(x + i, y + j)) {
                at(x + i, y + j) = src.at(i, j);
            }
        }
    }
}

void Image::blendScaled(const Image& src, int x, int y, int scale) {
    for (int j = 0; j < src.height() * scale; ++j) {
        for (int i = 0; i < src.width() * scale; ++i) {
            if (inside(x + i, y + j)) {
                // Integer division repeats source pixels: at scale 3, i = 0, 1, 2 read column 0
                // and i = 3 reads column 1.
                at(x + i, y + j) = blendOver(at(x + i, y + j), src.at(i / scale, j / scale));
            }
        }
    }
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // Positions outside this image keep the default Rgba, fully transparent, so the result
            // still measures w x h.
            if (inside(x + i, y + j)) {
                out.at(i, j) = at(x + i, y + j);
            }
        }
    }
    return out;
}

}  // namespace assetgen
