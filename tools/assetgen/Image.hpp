#pragma once

#include <vector>

#include "assetgen/Color.hpp"

namespace assetgen {

// RGBA pixels, row 0 at the top as in PNG. Drawing code that thinks in y-up sprite
// coordinates converts with flipY().
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    Rgba at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int flipY(int y) const { return height_ - 1 - y; }

    const std::vector<Rgba>& pixels() const { return pixels_; }

    void fillRect(int x, int y, int w, int h, Rgba color);
    // Copies src with its top-left corner at (x, y), clipped.
    void blit(const Image& src, int x, int y);
    // Composites src over this image, each source pixel as a scale x scale block.
    void blendScaled(const Image& src, int x, int y, int scale);
    Image crop(int x, int y, int w, int h) const;

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace assetgen
