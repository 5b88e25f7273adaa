/*
 * Holds one atlas recipe in memory: load() reads a file and hands its JSON to parse(), which fills
 * the fields that find() then searches.
 */
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "assetgen/Palette.hpp"
#include "assetgen/Rig.hpp"
#include "assetgen/SpriteRecipe.hpp"

namespace assetgen {

// One <name>.atlas.json: the palettes it draws with, shared rigs and its sprites.
struct AtlasRecipe {
    std::string name;
    std::string file;  // as shown in messages
    // Greater than zero once parse() has returned.
    int pixelsPerUnit = 32;
    // Pixels left between packed frames and along the atlas edges; parse() accepts 0 to 16.
    int padding = 2;
    std::shared_ptr<const Palette> palette;
    std::map<std::string, std::shared_ptr<const Rig>> rigs;
    // In file order, with unique names.
    std::vector<SpriteRecipe> sprites;

    // Null when no sprite has the name; otherwise points into `sprites`, so changing that vector
    // can invalidate it.
    const SpriteRecipe* find(const std::string& spriteName) const;

    static AtlasRecipe load(const std::filesystem::path& path, const std::string& displayName,
                            const std::map<std::string, Palette>& palettes);
    static AtlasRecipe parse(const nlohmann::json& root, const std::string& name,
                             const std::string& displayName,
                             const std::map<std::string, Palette>& palettes);
};

}  // namespace assetgen
