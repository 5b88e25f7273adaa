/*
 * Turns the text of a JSON tuning file into a HouseTuning and applies its layer numbers to a
 * physics world. load() reads the file and hands the text to parse(), which starts from the
 * defaults and overwrites a value only once it has passed its check, adding an error line for each
 * problem it meets. A caller therefore gets a complete HouseTuning back even after errors, and has
 * to look at the error list to tell a good file from a bad one. applyLayers() then switches
 * collisions pair by pair, and relies on each layer having a number of its own.
 */
#include "house/HouseTuning.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace vastyn {

HouseTuning HouseTuning::parse(const std::string& text, const std::string& file,
                               std::vector<std::string>& errors) {
    using nlohmann::json;
    HouseTuning t;
    json doc;
    std::string why;
    // Text that is not JSON, or whose root is not an object, ends the parse with one error and the
    // defaults, since there are no keys to look up.
    if (!eng::parseJson(text, doc, why)) {
        errors.push_back(file + ": not valid JSON (" + why + ")");
        return t;
    }
    if (!doc.is_object()) {
        errors.push_back(file + ": must hold a JSON object of sections, not " +
                         std::string(doc.type_name()));
        return t;
    }
    // A null result skips the whole block for that section, so its defaults stay.
    auto section = [&](const char* name) { return eng::findSection(doc, file, name, errors); };

    Layers& l = t.physicsLayers;
    // Maps each key to the field it fills. The pointers lead into t, so they hold only until t is
    // returned. A new layer needs an entry here as well as a name and collision rules in
    // applyLayers().
    const std::map<std::string, int*> layerKeys = {{"feetOnFloor", &l.feetOnFloor},
                                                   {"feetOnLowerRamp", &l.feetOnLowerRamp},
                                                   {"feetOnUpperRamp", &l.feetOnUpperRamp},
                                                   {"floorSlab", &l.floorSlab},
                                                   {"stairsLowerRamp", &l.stairsLowerRamp},
                                                   {"stairsUpperRamp", &l.stairsUpperRamp},
                                                   {"stairsLanding", &l.stairsLanding},
                                                   {"wall", &l.wall},
                                                   {"scenery", &l.scenery},
                                                   {"zones", &l.zones},
                                                   {"zombieHit", &l.zombieHit},
                                                   {"zombieContact", &l.zombieContact},
                                                   {"bookcase", &l.bookcase},
                                                   {"zombieHead", &l.zombieHead},
                                                   {"pickup", &l.pickup}};
    if (const json* s = section("physicsLayers")) {
        for (auto& [key, value] : s->items()) {
            auto it = layerKeys.find(key);
            if (it == layerKeys.end()) {
                // The type is tested before the range because get<int>() throws on a value such as
                // a string. A number written as 3.0 is a float to the JSON library and is refused
                // too.
                errors.push_back(file + ": physicsLayers: unknown key \"" + key + "\"");
            } else if (!value.is_number_integer() || value.get<int>() < 0 ||
                       value.get<int>() > 31) {
                errors.push_back(file + ": physicsLayers." + key + " must be a layer from 0 to 31");
            } else {
                *it->second = value.get<int>();
            }
        }
        // Doubles are sought in the final values, so a default left by a missing or refused key
        // can clash with a number the file gives. The keys come in alphabetical order: with
        // scenery and wall both on 15, wall is reported as clashing with scenery.
        std::map<int, std::string> seen;
        for (auto& [key, ptr] : layerKeys) {
            if (!s->contains(key))
                errors.push_back(file + ": physicsLayers: missing key \"" + key + "\"");
            // emplace leaves an earlier entry for the same number in place and returns it, which
            // is how the message gets the other key's name.
            auto [at, fresh] = seen.emplace(*ptr, key);
            if (!fresh)
                errors.push_back(file + ": physicsLayers." + key + " and physicsLayers." +
                                 at->second + " are both layer " + std::to_string(*ptr) +
                                 "; each needs its own");
        }
        // The value is reported but stays in the result as it was read.
        if (l.feetOnFloor != 12)
            errors.push_back(file +
                             ": physicsLayers.feetOnFloor must be 12, the layer the stair zones "
                             "and zombies use");
    }

    Geometry& g = t.houseGeometry;
    const std::map<std::string, float*> geometryKeys = {{"slabThickness", &g.slabThickness},
                                                        {"rampThickness", &g.rampThickness}};
    if (const json* s = section("houseGeometry")) {
        for (auto& [key, value] : s->items()) {
            auto it = geometryKeys.find(key);
            if (it == geometryKeys.end()) {
                // Whole numbers pass here as well as fractions. The lower bound is excluded and
                // the upper one included: 0.05 is refused, 2 is accepted.
                errors.push_back(file + ": houseGeometry: unknown key \"" + key + "\"");
            } else if (!value.is_number() || value.get<float>() <= 0.05f ||
                       value.get<float>() > 2.0f) {
                errors.push_back(file + ": houseGeometry." + key +
                                 " must be a thickness in units, above 0.05 and at most 2");
            } else {
                *it->second = value.get<float>();
            }
        }
        for (auto& [key, ptr] : geometryKeys)
            if (!s->contains(key))
                errors.push_back(file + ": houseGeometry: missing key \"" + key + "\"");
    }
    return t;
}

// Some pairs are set by two of the blocks below, such as scenery with zones, and both give the
// same answer. Keep it so when changing a rule, or the result will depend on the order of the
// blocks.
void HouseTuning::applyLayers(eng::PhysicsWorld& world) const {
    const Layers& l = physicsLayers;
    const std::pair<int, const char*> names[] = {{l.feetOnFloor, "FeetOnFloor"},
                                                 {l.feetOnLowerRamp, "FeetOnLowerRamp"},
                                                 {l.feetOnUpperRamp, "FeetOnUpperRamp"},
                                                 {l.floorSlab, "FloorSlab"},
                                                 {l.stairsLowerRamp, "StairsLowerRamp"},
                                                 {l.stairsUpperRamp, "StairsUpperRamp"},
                                                 {l.stairsLanding, "StairsLanding"},
                                                 {l.wall, "Wall"},
                                                 {l.scenery, "Scenery"},
                                                 {l.zones, "Zones"},
                                                 {l.zombieHit, "ZombieHit"},
                                                 {l.zombieContact, "ZombieContact"},
                                                 {l.bookcase, "Bookcase"},
                                                 {l.zombieHead, "ZombieHead"},
                                                 {l.pickup, "Pickup"}};
    for (auto& [layer, name] : names) world.setLayerName(layer, name);

    const int house[] = {l.floorSlab, l.stairsLowerRamp, l.stairsUpperRamp, l.stairsLanding,
                         l.wall};
    // Sets one foot layer against every part in house: those listed are switched on and the rest
    // explicitly off. For feetOnFloor that means slab and wall on, both ramps and the landing off.
    auto feet = [&](int foot, std::initializer_list<int> touches) {
        for (int part : house)
            world.setLayerCollision(
                foot, part, std::find(touches.begin(), touches.end(), part) != touches.end());
    };
    feet(l.feetOnFloor, {l.floorSlab, l.wall});
    // The two ramps of a flight lie one above the other, so feet on one must pass through the
    // other. Leaving out floorSlab lets them climb past the slab of the storey above.
    feet(l.feetOnLowerRamp, {l.stairsLowerRamp, l.stairsLanding, l.wall});
    feet(l.feetOnUpperRamp, {l.stairsUpperRamp, l.stairsLanding, l.wall});
    for (int other = 0; other < 32; ++other) world.setLayerCollision(l.scenery, other, false);
    // Only the feet may leave a zone: the zones act on whatever leaves them.
    for (int other = 0; other < 32; ++other)
        world.setLayerCollision(
            l.zones, other,
            other == l.feetOnFloor || other == l.feetOnLowerRamp || other == l.feetOnUpperRamp);

    const int allFeet[] = {l.feetOnFloor, l.feetOnLowerRamp, l.feetOnUpperRamp};
    // The loops include a == b, so two feet on the same layer ignore each other as well.
    for (int a : allFeet)
        for (int b : allFeet) world.setLayerCollision(a, b, false);
    for (int other = 0; other < 32; ++other) {
        world.setLayerCollision(l.zombieHit, other, false);
        world.setLayerCollision(l.zombieContact, other, other == l.bookcase);
        world.setLayerCollision(l.zombieHead, other, other == l.floorSlab || other == l.wall);
    }
    for (int other = 0; other < 32; ++other)
        world.setLayerCollision(
            l.pickup, other,
            std::find(std::begin(allFeet), std::end(allFeet), other) != std::end(allFeet));
    // A lying bookcase keeps the default, touching all: feet, the contact
    // circles and the hero's body are what meet a static box.
    world.setGroupCollision(kGroupZombies, kGroupHeroZones, false);
    world.setGroupCollision(0, kGroupZombieStops, false);
    world.setGroupCollision(kGroupHeroZones, kGroupZombieStops, false);
}

HouseTuning HouseTuning::load(const std::filesystem::path& path, const std::string& displayName,
                              std::vector<std::string>& errors) {
    std::string text, reason;
    // A file that cannot be read gives this one error and the defaults; going on to parse() would
    // only add a second complaint about the same cause.
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(displayName + ": cannot be read (" + reason + ")");
        return {};
    }
    return parse(text, displayName, errors);
}

}  // namespace vastyn
