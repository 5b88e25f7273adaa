/*
 * Turns names relative to one root folder into loaded atlases and textures, and keeps each result
 * in a map so that later requests share it. A failed load throws before anything is stored, so the
 * next request tries again.
 */
#include "platform/render/Assets.hpp"

#include "platform/render/AssetError.hpp"

namespace eng {

// root_ is declared before fonts_ in the class, so it is already set when the font path is built
// from it.
Assets::Assets(std::filesystem::path root)
    : root_(std::move(root)),
      fonts_({root_ / "fonts" / "DejaVuSans.ttf", FontLibrary::systemDejaVuSans()}) {}

std::filesystem::path Assets::resolve(std::string_view relative) const {
    std::filesystem::path p = root_ / std::filesystem::path(relative);
    if (!std::filesystem::exists(p))
        throw AssetError(p.string(), "no such file in the asset folder");
    return p;
}

AtlasPtr Assets::atlas(std::string_view name) {
    auto it = atlases_.find(name);
    if (it != atlases_.end()) return it->second;
    auto a = Atlas::load(resolve("art/" + std::string(name) + ".json"));
    atlases_.emplace(std::string(name), a);
    return a;
}

SpritePtr Assets::sprite(std::string_view atlasName, std::string_view entry) {
    return atlas(atlasName)->sprite(entry);
}

TexturePtr Assets::texture(std::string_view relative) {
    auto it = textures_.find(relative);
    if (it != textures_.end()) return it->second;
    auto t = Texture::load(resolve(relative));
    textures_.emplace(std::string(relative), t);
    return t;
}

}  // namespace eng
