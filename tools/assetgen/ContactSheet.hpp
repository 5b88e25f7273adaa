#pragma once

#include <string>
#include <vector>

#include "assetgen/AtlasBuilder.hpp"
#include "assetgen/Image.hpp"

namespace assetgen {

// Every sprite of every atlas on one labelled sheet, frames side by side on a checked
// background, with the pivot marked, for looking the art over.
class ContactSheet {
public:
    // prefix: only sprites whose name starts with it (all when empty).
    static Image compose(const std::vector<BuiltAtlas>& atlases, int scale,
                         const std::string& prefix = "");
};

}  // namespace assetgen
