#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "assetgen/Color.hpp"
#include "assetgen/JsonCursor.hpp"

namespace assetgen {

// Three tones of one colour: 0 shadow, 1 base, 2 light.
using Ramp = std::array<Rgba, 3>;

// What a shape is painted with: a ramp shaded by the light, or one fixed tone of it.
struct ColorRef {
    const Ramp* ramp = nullptr;
    int tone = -1;  // -1: shaded, else 0..2
    std::string name;

    Rgba at(int t) const { return (*ramp)[static_cast<size_t>(t < 0 ? 1 : t > 2 ? 2 : t)]; }
};

// The named colour ramps an atlas may use. palettes.json holds several palettes
// (common, interior, night, ...); an atlas picks the ones it draws with.
class Palette {
public:
    // Reads every palette of palettes.json.
    static std::map<std::string, Palette> loadAll(const JsonCursor& root);

    // The union of the named palettes; a colour defined twice is an error.
    static Palette combine(const std::map<std::string, Palette>& all, const JsonCursor& names);

    // "wood" is the shaded ramp, "wood.2" its light tone only.
    ColorRef resolve(const JsonCursor& where) const;
    ColorRef resolve(const std::string& text, const JsonCursor& where) const;
    bool contains(const std::string& name) const { return ramps_.count(name) > 0; }

private:
    // Ramps live in a std::map, so references to them stay valid when others are added.
    std::map<std::string, Ramp> ramps_;
};

}  // namespace assetgen
