/*
 * Builds an atlas description from recipe JSON. load() takes the atlas name from the file name and
 * passes the content to parse(). There the order matters: the palette is combined first because
 * rigs and sprites are parsed against it, and the rigs come before the sprites that receive them.
 */
#include "assetgen/AtlasRecipe.hpp"

#include <nlohmann/json.hpp>

#include "assetgen/RecipeFile.hpp"

namespace assetgen {
namespace {

uint32_t nameSeed(const std::string& text) {
    // FNV-1a: a fixed seed per sprite that does not move when others are added.
    uint32_t h = 2166136261u;
    // Unsigned char keeps bytes above 127 from being sign-extended, and the product is meant to
    // wrap at 32 bits.
    for (unsigned char ch : text) {
        h = (h ^ ch) * 16777619u;
    }
    return h;
}

}  // namespace

const SpriteRecipe* AtlasRecipe::find(const std::string& spriteName) const {
    for (auto& s : sprites) {
        if (s.name == spriteName) return &s;
    }
    return nullptr;
}

AtlasRecipe AtlasRecipe::load(const std::filesystem::path& path, const std::string& displayName,
                              const std::map<std::string, Palette>& palettes) {
    auto stem = path.filename().string();
    // The file name must end in this suffix, as eleven characters are cut unchecked:
    // "props.atlas.json" gives "props".
    stem = stem.substr(0, stem.size() - std::string(".atlas.json").size());
    return parse(RecipeFile::read(path, displayName).json(), stem, displayName, palettes);
}

AtlasRecipe AtlasRecipe::parse(const nlohmann::json& root, const std::string& name,
                               const std::string& displayName,
                               const std::map<std::string, Palette>& palettes) {
    AtlasRecipe atlas;
    atlas.name = name;
    atlas.file = displayName;
    JsonCursor c(root, displayName);
    atlas.palette = std::make_shared<Palette>(Palette::combine(palettes, c.at("palettes")));
    atlas.pixelsPerUnit = c.integer("pixelsPerUnit", 32);
    if (atlas.pixelsPerUnit <= 0) c.at("pixelsPerUnit").fail("must be positive");
    atlas.padding = c.integer("padding", 2);
    if (atlas.padding < 0 || atlas.padding > 16) c.at("padding").fail("must be 0 to 16");
    if (auto rigs = c.find("rigs")) {
        for (auto& [rigName, value] : rigs->members()) {
            atlas.rigs[rigName] =
                std::make_shared<Rig>(Rig::parse(value, *atlas.palette, nameSeed(rigName)));
            value.finish();
        }
    }
    auto sprites = c.at("sprites");
    // "like" copies an earlier sprite and replaces the keys given next to it.
    std::vector<nlohmann::json> merged;
    std::set<std::string> names;
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto entry = sprites.named(i);
        nlohmann::json value = entry.value();
        if (!value.is_object()) entry.fail("a sprite is an object");
        if (auto like = entry.find("like")) {
            auto baseName = like->string();
            const nlohmann::json* base = nullptr;
            for (auto& m : merged) {
                if (m["name"] == baseName) base = &m;
            }
            // The copy below dereferences base, so it relies on fail() not returning.
            if (!base) like->fail("no earlier sprite \"" + baseName + "\" to copy");
            // Copied by value, since base points into `merged` and the push_back further down may
            // move its elements.
            nlohmann::json copy = *base;
            // Replacement is per top-level key: a nested object given here replaces the base's
            // whole object, with no deeper merge. "like" itself is dropped.
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it.key() != "like") copy[it.key()] = it.value();
            }
            value = copy;
        }
        // Stored fully expanded, so a later sprite can copy one that was itself a copy. Being
        // stored only now, a sprite cannot copy itself or a later one.
        merged.push_back(value);
        // Reads the merged value but carries the path of the original entry for messages. It is
        // used only within this pass, before another push_back can move the element.
        JsonCursor sc(merged.back(), displayName, entry.path());
        auto sprite = SpriteRecipe::parse(sc, *atlas.palette, atlas.rigs, nameSeed(entry.path()));
        if (!names.insert(sprite.name).second)
            sc.at("name").fail("sprite \"" + sprite.name + "\" is defined twice");
        atlas.sprites.push_back(std::move(sprite));
    }
    c.finish();
    return atlas;
}

}  // namespace assetgen
