/*
 * Turns a JSON object of palettes into three-tone ramps, merges the chosen ones into one palette,
 * and looks colours up in it by text. Mistakes are reported through the cursor of the value at
 * fault. A looked-up colour points into the palette's own map, so the palette must outlive it.
 */
#include "assetgen/Palette.hpp"

namespace assetgen {
namespace {

Rgba readColor(const JsonCursor& c) {
    auto color = parseHexColor(c.string());
    if (!color) {
        c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + c.dump());
    }
    return *color;
}

}  // namespace

std::map<std::string, Palette> Palette::loadAll(const JsonCursor& root) {
    std::map<std::string, Palette> all;
    for (auto& [paletteName, palette] : root.members()) {
        Palette p;
        for (auto& [colorName, value] : palette.members()) {
            // The dot is reserved because resolve() cuts its text at the first one: a colour named
            // "wood.2" would be read as tone 2 of "wood".
            if (colorName.find('.') != std::string::npos) {
                value.fail("a colour name may not contain '.'");
            }
            Ramp ramp;
            if (value.isString()) {
                // A single colour fills all three tones, so shading it changes nothing.
                ramp.fill(readColor(value));
            } else {
                if (value.size() != 3) {
                    value.fail("a ramp has three tones: [shadow, base, light]");
                }
                for (size_t i = 0; i < 3; ++i) {
                    ramp[i] = readColor(value.at(i));
                }
            }
            p.ramps_[colorName] = ramp;
        }
        all[paletteName] = std::move(p);
    }
    return all;
}

Palette Palette::combine(const std::map<std::string, Palette>& all, const JsonCursor& names) {
    Palette out;
    for (size_t i = 0; i < names.size(); ++i) {
        auto entry = names.at(i);
        auto name = entry.string();
        auto it = all.find(name);
        if (it == all.end()) {
            entry.fail("no palette \"" + name + "\" in palettes.json");
        }
        for (auto& [colorName, ramp] : it->second.ramps_) {
            // Checked first because the assignment below would silently replace the earlier ramp.
            // Naming one non-empty palette twice fails here too.
            if (out.ramps_.count(colorName)) {
                entry.fail("colour \"" + colorName + "\" is defined by two of the chosen palettes");
            }
            out.ramps_[colorName] = ramp;
        }
    }
    return out;
}

ColorRef Palette::resolve(const JsonCursor& where) const {
    return resolve(where.string(), where);
}

ColorRef Palette::resolve(const std::string& text, const JsonCursor& where) const {
    ColorRef ref;
    ref.name = text;
    std::string name = text;
    auto dot = text.find('.');
    if (dot != std::string::npos) {
        name = text.substr(0, dot);
        auto tone = text.substr(dot + 1);
        // Exactly one digit is accepted, so "wood.2" gives tone 2 while "wood.12" and "wood."
        // fail. Without a dot the tone stays -1, meaning shaded.
        if (tone != "0" && tone != "1" && tone != "2") {
            where.fail("tone of \"" + text + "\" must be 0 (shadow), 1 (base) or 2 (light)");
        }
        ref.tone = tone[0] - '0';
    }
    auto it = ramps_.find(name);
    if (it == ramps_.end()) {
        where.fail("unknown colour \"" + name + "\"");
    }
    ref.ramp = &it->second;
    return ref;
}

}  // namespace assetgen
