/*
 * Places rectangles on horizontal shelves. The sort works on indices, so the caller's items keep
 * their order. Each candidate width is measured by a dry run, and the winning width is run once
 * more to write the positions.
 */
#include "assetgen/AtlasPacker.hpp"

#include <algorithm>
#include <numeric>

namespace assetgen {
namespace {

// Returns the height used; without `place` it only measures. At width 64 and padding 2, two 30 x
// 10 items do not fit side by side (34 + 30 + 2 = 66), so the second starts at y = 14 and the
// height is 26.
int shelve(std::vector<PackItem>& items, const std::vector<size_t>& order, int width, int padding,
           bool place) {
    int x = padding, y = padding, shelf = 0;
    for (size_t i : order) {
        auto& it = items[i];
        // The second test stops an item too wide for the row from leaving an empty shelf above it.
        if (x + it.width + padding > width && x > padding) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        if (place) {
            it.x = x;
            it.y = y;
        }
        x += it.width + padding;
        shelf = std::max(shelf, it.height);
    }
    return y + shelf + padding;
}

}  // namespace

AtlasPacker::Result AtlasPacker::pack(std::vector<PackItem>& items, int padding) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& x = items[a];
        const auto& y = items[b];
        if (x.height != y.height) return x.height > y.height;
        if (x.width != y.width) return x.width > y.width;
        return x.name < y.name;
    });
    int widest = 0;
    for (auto& it : items) widest = std::max(widest, it.width + 2 * padding);
    Result best{0, 0};
    long bestSide = 0, bestArea = 0;
    for (int width = 64; width <= 8192; width *= 2) {
        if (width < widest) continue;
        int height = shelve(items, order, width, padding, false);
        long side = std::max(width, height);
        long area = static_cast<long>(width) * height;
        // The shorter longest side wins, then the smaller area; on a full tie the narrower width,
        // tried first, stays.
        if (best.width == 0 || side < bestSide || (side == bestSide && area < bestArea)) {
            best = {width, height};
            bestSide = side;
            bestArea = area;
        }
    }
    // Reached only when an item with its padding is wider than 8192.
    if (best.width == 0) best.width = widest;
    best.height = shelve(items, order, best.width, padding, true);
    return best;
}

}  // namespace assetgen
