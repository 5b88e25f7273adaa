#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct PackItem {
    std::string name;
    int width = 0, height = 0;
    int x = 0, y = 0;  // top-left in the atlas, filled in by pack()
};

// Shelf packing: tallest first, left to right. Tries power-of-two widths and keeps the
// squarest result, which phones' texture limits like best. The same input always gives
// the same layout.
class AtlasPacker {
public:
    struct Result {
        int width = 0, height = 0;
    };
    static Result pack(std::vector<PackItem>& items, int padding);
};

}  // namespace assetgen
