#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.hpp"

namespace eng {

// One atlas image and its JSON index: every entry (a frame) as a sprite, and the
// named sprites as lists of frames (animations). Drawing many entries of one
// atlas in a row costs one draw call.
class Atlas {
public:
    // Reads the index (art/<name>.json) and the image it names beside it.
    // Throws AssetError naming the file and the field at fault.
    static std::shared_ptr<Atlas> load(const std::filesystem::path& indexFile);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }

    // An entry by name; throws AssetError naming the atlas and the entry.
    SpritePtr sprite(std::string_view entry) const;
    // Null when there is no such entry.
    SpritePtr find(std::string_view entry) const;
    // The frames of a named sprite in order (a one-frame sprite has its own
    // name as its only entry). Throws AssetError when unknown.
    const std::vector<SpritePtr>& frames(std::string_view spriteName) const;
    const std::vector<SpritePtr>& entries() const { return entries_; }

private:
    static std::shared_ptr<Atlas> fromIndex(const nlohmann::json& root,
                                            const std::filesystem::path& indexFile);

    std::string name_;
    std::string file_;
    TexturePtr texture_;
    std::vector<SpritePtr> entries_;
    std::map<std::string, SpritePtr, std::less<>> byName_;
    std::map<std::string, std::vector<SpritePtr>, std::less<>> frames_;
};

using AtlasPtr = std::shared_ptr<Atlas>;

}  // namespace eng
