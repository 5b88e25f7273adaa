#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assetgen/AtlasRecipe.hpp"
#include "assetgen/Image.hpp"

namespace assetgen {

// One drawn frame, trimmed, with its pivot (0..1 from the bottom-left of the frame).
struct AtlasFrame {
    std::string entry;
    std::string sprite;
    Image image;
    double pivotX = 0, pivotY = 0;
    int x = 0, y = 0;  // place in the atlas image
};

struct BuiltAtlas {
    std::string name;
    Image image;
    std::string index;               // the JSON index, as written
    std::vector<AtlasFrame> frames;  // in recipe order
};

// Draws every frame of an atlas recipe, packs them into one image and writes the index.
class AtlasBuilder {
public:
    // Looks up an artist's file that replaces one entry (by entry name).
    using EntryOverride = std::function<std::optional<Image>(const std::string& entry)>;

    static BuiltAtlas build(const AtlasRecipe& recipe, const EntryOverride& entryOverride = {});
};

}  // namespace assetgen
