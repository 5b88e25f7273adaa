/*
 * Builds an atlas from a JSON index: load parses the file, then fromIndex checks the fields, loads
 * the image, makes one sprite per entry and resolves the named frame lists against those entries.
 * Entries have to come first because the frame lists look them up by name. Format errors surface
 * as AssetError naming the index file, and as the atlas is returned only at the end, a caller
 * never gets a half-built one.
 */
#include "platform/render/Atlas.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"
#include "platform/render/AssetError.hpp"

namespace eng {
namespace {

using nlohmann::json;

// The returned reference points into obj and is good only as long as that JSON lives. Calling find
// on a value that is not an object gives end(), so such a value is reported as a missing key too.
const json& field(const json& obj, const char* key, const std::string& file,
                  const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw AssetError(file, where + ": missing \"" + key + "\"");
    return *it;
}

// The size is settled before any element is read, so callers can index the result up to n - 1
// without checking.
std::vector<double> numbers(const json& v, size_t n, const std::string& file,
                            const std::string& where) {
    if (!v.is_array() || v.size() != n)
        throw AssetError(file, where + ": wants " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (auto& x : v) {
        if (!x.is_number()) throw AssetError(file, where + ": wants numbers");
        out.push_back(x.get<double>());
    }
    return out;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::load(const std::filesystem::path& indexFile) {
    const std::string file = indexFile.string();
    json root;
    std::string error;
    if (!readJsonFile(indexFile, root, error)) throw AssetError(file, error);
    if (!root.is_object()) throw AssetError(file, "wants an object at the top");
    // fromIndex converts some fields, such as pixelsPerUnit, without checking their type first.
    // The json exception this can raise becomes an AssetError here, so callers have one type to
    // catch.
    try {
        return fromIndex(root, indexFile);
    } catch (const json::exception& e) {
        throw AssetError(file, std::string("a field has the wrong type: ") + e.what());
    }
}

std::shared_ptr<Atlas> Atlas::fromIndex(const nlohmann::json& root,
                                        const std::filesystem::path& indexFile) {
    const std::string file = indexFile.string();

    auto atlas = std::make_shared<Atlas>();
    atlas->file_ = file;
    atlas->name_ = indexFile.stem().string();
    const json& image = field(root, "image", file, "atlas");
    if (!image.is_string()) throw AssetError(file, "\"image\" wants a file name");
    std::filesystem::path imageFile = indexFile.parent_path() / image.get<std::string>();
    // Rethrown under the index's name with the image's message inside, so the error shows both
    // files.
    try {
        atlas->texture_ = Texture::load(imageFile);
    } catch (const AssetError& e) {
        throw AssetError(file, "its image: " + std::string(e.what()));
    }
    // Scale for the whole atlas, which an entry may override; 32 when neither gives one.
    float atlasPpu = root.contains("pixelsPerUnit") ? root["pixelsPerUnit"].get<float>() : 32.0f;

    const json& entries = field(root, "entries", file, "atlas");
    if (!entries.is_array()) throw AssetError(file, "\"entries\" wants a list");
    for (size_t i = 0; i < entries.size(); ++i) {
        const json& e = entries[i];
        // Errors refer to an entry by its index until its name is known, and by name after that.
        std::string where = "entries[" + std::to_string(i) + "]";
        const json& name = field(e, "name", file, where);
        if (!name.is_string()) throw AssetError(file, where + ".name wants text");
        where = "entry \"" + name.get<std::string>() + "\"";
        auto r = numbers(field(e, "rect", file, where), 4, file, where + ".rect");
        // Fractions are cut off: a rect of [0.9, 0, 16, 16] starts at x 0.
        PixelRect rect{static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]),
                       static_cast<int>(r[3])};
        // A rect may touch the far edge: in an image 64 wide, x 48 with w 16 passes and x 49 does
        // not.
        if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 ||
            rect.x + rect.w > atlas->texture_->width() ||
            rect.y + rect.h > atlas->texture_->height())
            throw AssetError(file, where + ".rect lies outside the " +
                                       std::to_string(atlas->texture_->width()) + " x " +
                                       std::to_string(atlas->texture_->height()) + " image");
        Vec2 pivot{0.5f, 0.5f};
        if (e.contains("pivot")) {
            auto p = numbers(e["pivot"], 2, file, where + ".pivot");
            pivot = {static_cast<float>(p[0]), static_cast<float>(p[1])};
        }
        float ppu = e.contains("pixelsPerUnit") ? e["pixelsPerUnit"].get<float>() : atlasPpu;
        std::array<int, 4> border{0, 0, 0, 0};
        if (e.contains("border")) {
            auto b = numbers(e["border"], 4, file, where + ".border");
            for (int k = 0; k < 4; ++k) border[k] = static_cast<int>(b[k]);
        }
        auto sprite = std::make_shared<const Sprite>(atlas->texture_, rect, pivot, ppu,
                                                     name.get<std::string>(), border);
        // The map takes its copy before the pointer is moved into the list below. It refuses a
        // second entry of the same name, so both containers hold the same sprites.
        if (!atlas->byName_.emplace(sprite->name(), sprite).second)
            throw AssetError(file, where + " appears twice");
        atlas->entries_.push_back(std::move(sprite));
    }

    if (root.contains("sprites")) {
        const json& sprites = root["sprites"];
        if (!sprites.is_array()) throw AssetError(file, "\"sprites\" wants a list");
        for (size_t i = 0; i < sprites.size(); ++i) {
            std::string where = "sprites[" + std::to_string(i) + "]";
            const json& s = sprites[i];
            std::string name = field(s, "name", file, where).get<std::string>();
            std::vector<SpritePtr> list;
            // Iterating over a JSON value that is a plain string visits it once, so "frames":
            // "run0" works like a list with that one name. A frame may be listed more than once.
            for (auto& f : field(s, "frames", file, where)) {
                auto sp = atlas->find(f.get<std::string>());
                if (!sp)
                    throw AssetError(file, "sprite \"" + name + "\" names a frame \"" +
                                               f.get<std::string>() + "\" that is not an entry");
                list.push_back(std::move(sp));
            }
            // A later list with the same name replaces the earlier one, unlike a repeated entry,
            // which is an error.
            atlas->frames_[name] = std::move(list);
        }
    }
    // An entry without a sprite list is a one-frame sprite of its own.
    for (auto& e : atlas->entries_)
        if (!atlas->frames_.count(e->name())) atlas->frames_[e->name()] = {e};
    return atlas;
}

SpritePtr Atlas::find(std::string_view entry) const {
    auto it = byName_.find(entry);
    return it == byName_.end() ? nullptr : it->second;
}

SpritePtr Atlas::sprite(std::string_view entry) const {
    if (auto s = find(entry)) return s;
    throw AssetError(file_, "no entry \"" + std::string(entry) + "\" in atlas " + name_);
}

// The reference is into the atlas's own map, so it must not outlive the atlas.
const std::vector<SpritePtr>& Atlas::frames(std::string_view spriteName) const {
    auto it = frames_.find(spriteName);
    if (it == frames_.end())
        throw AssetError(file_, "no sprite \"" + std::string(spriteName) + "\" in atlas " + name_);
    return it->second;
}

}  // namespace eng
