/*
 * Turns a parsed recipe into one packed image and the JSON text that describes it. Each frame is
 * either drawn or taken from the override, and its pivot becomes a fraction of its image. All
 * frames are then packed together, blitted at their places and listed in the index. Frames, pack
 * items and index entries share one order, so a single position ties them together throughout.
 */
#include "assetgen/AtlasBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "assetgen/AtlasPacker.hpp"
#include "assetgen/RecipeError.hpp"
#include "assetgen/SpriteRasterizer.hpp"

namespace assetgen {
namespace {

// Six decimals keep long tails out of the index: a pivot of 1/3 is written as 0.333333.
double tidy(double v) {
    return std::round(v * 1e6) / 1e6;
}

// Cuts the transparent margin away but keeps the pivot inside the frame.
AtlasFrame trimmed(const Image& canvas, double pivotX, double pivotY) {
    int w = canvas.width(), h = canvas.height();
    // The box starts as the pivot's own pixel, clamped into the canvas, and only grows from there,
    // so a fully transparent canvas still gives a 1 x 1 frame. The pivot counts up from the bottom
    // while rows count down, hence the flip.
    int px = std::clamp(static_cast<int>(std::floor(pivotX)), 0, w - 1);
    int pyTop = canvas.flipY(std::clamp(static_cast<int>(std::floor(pivotY)), 0, h - 1));
    int x0 = px, x1 = px, y0 = pyTop, y1 = pyTop;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (canvas.at(x, y).a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    AtlasFrame f;
    f.image = canvas.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    // With a canvas 32 high and y1 = 29, bottom is 2; a pivotY of 4 in a frame 20 high then
    // becomes (4 - 2) / 20 = 0.1.
    double bottom = h - (y1 + 1);  // y-up coordinate of the frame's lower edge
    f.pivotX = (pivotX - x0) / f.image.width();
    f.pivotY = (pivotY - bottom) / f.image.height();
    return f;
}

// One line per entry and per sprite: easy to read and to diff.
std::string indexText(const nlohmann::ordered_json& index) {
    std::string text = "{\n";
    size_t i = 0;
    for (auto it = index.begin(); it != index.end(); ++it, ++i) {
        text += "  " + nlohmann::ordered_json(it.key()).dump() + ": ";
        // Only arrays directly under the root are spread over lines; their elements and all other
        // values are dumped compactly.
        if (it.value().is_array()) {
            text += "[\n";
            for (size_t k = 0; k < it.value().size(); ++k) {
                text += "    " + it.value()[k].dump() + (k + 1 < it.value().size() ? ",\n" : "\n");
            }
            text += "  ]";
        } else {
            text += it.value().dump();
        }
        text += i + 1 < index.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

}  // namespace

BuiltAtlas AtlasBuilder::build(const AtlasRecipe& recipe, const EntryOverride& entryOverride) {
    BuiltAtlas out;
    out.name = recipe.name;
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (const auto& sprite : recipe.sprites) {
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        for (size_t i = 0; i < sprite.frames.size(); ++i) {
            AtlasFrame frame;
            std::optional<Image> replacement;
            if (entryOverride) replacement = entryOverride(sprite.frameName(i));
            if (replacement) {
                // A replacement keeps its own size and is not trimmed. Its pivot is taken from the
                // recipe's size, so art delivered at another resolution keeps the pivot at the
                // same relative spot.
                frame.image = std::move(*replacement);
                frame.pivotX = sprite.pivotX / sprite.width;
                frame.pivotY = sprite.pivotY / sprite.height;
            } else {
                Image canvas = SpriteRasterizer::draw(sprite, i);
                if (sprite.trim) {
                    frame = trimmed(canvas, sprite.pivotX, sprite.pivotY);
                } else {
                    frame.image = std::move(canvas);
                    frame.pivotX = sprite.pivotX / sprite.width;
                    frame.pivotY = sprite.pivotY / sprite.height;
                }
            }
            frame.entry = sprite.frameName(i);
            frame.sprite = sprite.name;
            names.push_back(frame.entry);
            out.frames.push_back(std::move(frame));
        }
        // The library reads these braces as an object because each inner pair starts with a
        // string.
        sprites.push_back({{"name", sprite.name}, {"frames", names}});
    }

    std::vector<PackItem> items;
    for (const auto& f : out.frames)
        items.push_back({f.entry, f.image.width(), f.image.height(), 0, 0});
    // pack() fills in x and y without reordering the items, so items[i] still belongs to
    // out.frames[i] below.
    auto size = AtlasPacker::pack(items, recipe.padding);
    // Checked before the image is allocated; a side of exactly 4096 passes.
    if (size.width > 4096 || size.height > 4096) {
        throw RecipeError(recipe.file, "sprites",
                          "the atlas would be " + std::to_string(size.width) + " x " +
                              std::to_string(size.height) +
                              " px, more than a phone's 4096; split it into two files");
    }
    out.image = Image(size.width, size.height);
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (size_t i = 0; i < out.frames.size(); ++i) {
        auto& f = out.frames[i];
        f.x = items[i].x;
        f.y = items[i].y;
        out.image.blit(f.image, f.x, f.y);
        nlohmann::ordered_json e;
        e["name"] = f.entry;
        e["rect"] = {f.x, f.y, f.image.width(), f.image.height()};
        e["pivot"] = {tidy(f.pivotX), tidy(f.pivotY)};
        e["pixelsPerUnit"] = recipe.pixelsPerUnit;
        // A frame carries only its sprite's name, so the border is looked up again and repeated on
        // each frame's entry.
        const auto* sprite = recipe.find(f.sprite);
        if (sprite && sprite->border) {
            auto& b = *sprite->border;
            e["border"] = {b[0], b[1], b[2], b[3]};
        }
        entries.push_back(e);
    }
    nlohmann::ordered_json index;
    index["image"] = recipe.name + ".png";
    index["width"] = size.width;
    index["height"] = size.height;
    index["pixelsPerUnit"] = recipe.pixelsPerUnit;
    index["entries"] = entries;
    index["sprites"] = sprites;
    out.index = indexText(index);
    return out;
}

}  // namespace assetgen
