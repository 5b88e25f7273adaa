#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Atlas.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/Texture.hpp"

namespace eng {

// Loads pictures from the build's asset folder (art/<atlas>.png and .json as
// tools/assetgen writes them, or any PNG), once each. A service: headless runs
// load the same files, without a window.
class Assets {
public:
    // `root` is the asset folder; the font is looked for in root/fonts first,
    // then where the system package puts it.
    explicit Assets(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // root/relative when it exists; otherwise throws AssetError naming that file.
    std::filesystem::path resolve(std::string_view relative) const;

    // art/<name>.json and its image.
    AtlasPtr atlas(std::string_view name);
    // An entry of an atlas.
    SpritePtr sprite(std::string_view atlasName, std::string_view entry);
    // A PNG anywhere under the root ("art/title.png").
    TexturePtr texture(std::string_view relative);

    FontLibrary& fonts() { return fonts_; }

private:
    std::filesystem::path root_;
    std::map<std::string, AtlasPtr, std::less<>> atlases_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    FontLibrary fonts_;
};

}  // namespace eng
