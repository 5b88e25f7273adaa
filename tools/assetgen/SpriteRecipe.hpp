#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assetgen/JsonCursor.hpp"
#include "assetgen/Palette.hpp"
#include "assetgen/Pose.hpp"
#include "assetgen/Rig.hpp"

namespace assetgen {

// One named sprite of an atlas: a rig, which of its parts to draw, the canvas, and one
// pose per frame.
struct SpriteRecipe {
    std::string name;
    std::shared_ptr<const Rig> rig;
    std::set<std::string> layers;  // tags to draw; empty: every part
    int width = 0, height = 0;
    double originX = 0,
           originY = 0;             // where the rig's root sits, px from bottom-left (default 0, 0)
    double pivotX = 0, pivotY = 0;  // px from bottom-left
    std::vector<Pose> frames;
    bool trim = false;
    std::optional<ColorRef> outline;
    bool lines = true;
    std::optional<ColorRef> glow;
    int glowWidth = 0;
    double lightX = -0.6, lightY = 0.8;
    std::optional<std::array<int, 4>> border;  // 9-slice: left, bottom, right, top, px

    // Entry names in the atlas: the sprite's own name for one frame, <name>_<n> for more.
    std::string frameName(size_t frame) const;

    static SpriteRecipe parse(const JsonCursor& c, const Palette& palette,
                              const std::map<std::string, std::shared_ptr<const Rig>>& rigs,
                              uint32_t seed);
};

}  // namespace assetgen
