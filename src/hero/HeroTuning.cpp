/*
 * Reads the hero's tuning from JSON and checks it strictly, collecting errors instead of stopping
 * at the first. load reads the text and parse splits it into sections. For each section a table
 * maps the key names to Key records, which readSection uses to check and store the values. A
 * rejected value leaves its field at the default, so a caller must look at the error list before
 * relying on the result. applyLayers later carries the tuned body layer into the physics world.
 */
#include "hero/HeroTuning.hpp"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/PhysicsLayers.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace vastyn {
namespace {

using nlohmann::json;
using Check = std::function<bool(const json&)>;

// The rule for one JSON key: ok tests the value, wants completes the message "must be ...", and
// store writes it. store holds a reference to the target field, so a Key must not outlive the
// tuning it fills.
struct Key {
    Check ok;
    std::string wants;
    std::function<void(const json&)> store;
};

// The lower bound is excluded and the upper one included. For legsRadius, with bounds 0.05 and 2,
// the value 0.05 is refused and 2 is accepted. Whole numbers pass as well, since is_number covers
// integers and floats.
Key number(float& out, float min, float max, const std::string& wants) {
    return {[=](const json& v) {
                return v.is_number() && v.get<float>() > min && v.get<float>() <= max;
            },
            wants, [&out](const json& v) { out = v.get<float>(); }};
}

// Only JSON integers pass: 3 is accepted, 3.0 is not. Both ends of the range are allowed.
Key layer(int& out) {
    return {[](const json& v) {
                return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31;
            },
            "a layer from 0 to 31", [&out](const json& v) { out = v.get<int>(); }};
}

// The type and size are tested before the elements are read, so a string or a one-element array is
// refused without touching v[1]. The limit includes both ends: [-4, 4] passes and [0, 4.5] does
// not.
Key point(eng::Vec2& out, const std::string& wants) {
    return {[](const json& v) {
                return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                       std::abs(v[0].get<float>()) <= 4 && std::abs(v[1].get<float>()) <= 4;
            },
            wants,
            [&out](const json& v) {
                out = {v[0].get<float>(), v[1].get<float>()};
            }};
}

// Accepts two non-empty parts around one slash, made of lowercase letters, digits and underscores.
// "hero/run_1" passes; "run_1", "/run", "hero/" and "Hero/run" fail. In "a/b/c" the second slash
// is not an allowed character, so it fails too.
bool isSpriteName(const std::string& s) {
    const size_t slash = s.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (i == slash) continue;
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return s.find('/', slash + 1) == std::string::npos;
}

// Checks only the form of the name. Whether the atlas holds such a sprite is not known at this
// point.
Key sprite(std::string& out) {
    return {[](const json& v) { return v.is_string() && isSpriteName(v.get<std::string>()); },
            "a sprite named \"atlas/sprite\"",
            [&out](const json& v) { out = v.get<std::string>(); }};
}

// Checks one section in both directions: keys in the file against the table, then the table
// against the file. A misspelt "sped" thus gives two errors, an unknown key "sped" and a missing
// key "speed".
void readSection(const json& doc, const std::string& file, const char* name,
                 const std::map<std::string, Key>& keys, std::vector<std::string>& errors) {
    const json* it = eng::findSection(doc, file, name, errors);
    if (!it) return;
    for (auto& [key, value] : it->items()) {
        // ok runs before store, which converts without testing: a value of the wrong type would
        // make get throw there.
        auto k = keys.find(key);
        if (k == keys.end())
            errors.push_back(file + ": " + name + ": unknown key \"" + key + "\"");
        else if (!k->second.ok(value))
            errors.push_back(file + ": " + name + "." + key + " must be " + k->second.wants);
        else
            k->second.store(value);
    }
    // Every key in the table is required. A key with a bad value counts as present, so it is
    // reported once and not also as missing.
    for (auto& [key, k] : keys)
        if (!it->contains(key))
            errors.push_back(file + ": " + name + ": missing key \"" + key + "\"");
}

}  // namespace

// Returns a tuning in any case. Text that is not a JSON object gives one error and pure defaults,
// while later errors leave the sound values in place.
HeroTuning HeroTuning::parse(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors) {
    HeroTuning t;
    json doc;
    std::string why;
    if (!eng::parseJson(text, doc, why)) {
        errors.push_back(file + ": not valid JSON (" + why + ")");
        return t;
    }
    // items() would also walk an array, giving its indexes as names, so anything but an object is
    // turned away first.
    if (!doc.is_object()) {
        errors.push_back(file + ": must hold a JSON object of sections, not " +
                         std::string(doc.type_name()));
        return t;
    }
    // Unknown sections are reported but do not stop the known ones from being read. A new section
    // needs its name here as well as a readSection call below.
    for (auto& [name, value] : doc.items())
        if (name != "hero" && name != "controls" && name != "animation")
            errors.push_back(file + ": unknown section \"" + name + "\"");

    // A reference into t, so the keys write straight into the tuning that is returned.
    Body& b = t.hero;
    readSection(
        doc, file, "hero",
        {{"speed", number(b.speed, 0, 50, "a speed in units per second, above 0 and at most 50")},
         {"mass", number(b.mass, 0, 100, "a mass above 0 and at most 100")},
         {"legsRadius",
          number(b.legsRadius, 0.05f, 2, "a radius in units, above 0.05 and at most 2")},
         {"contactRadius",
          number(b.contactRadius, 0.05f, 2, "a radius in units, above 0.05 and at most 2")},
         {"contactHeight",
          number(b.contactHeight, 0, 4, "a height in units, above 0 and at most 4")},
         {"contactLayer", layer(b.contactLayer)},
         {"weaponPoint", point(b.weaponPoint, "a point [x, y] in units, each within 4")},
         {"laser", point(b.laser, "a point [x, y] in units, each within 4")}},
        errors);
    ControlsTuning& c = t.controls;
    readSection(doc, file, "controls",
                {{"movementStickRange",
                  number(c.movementStickRange, 0, 10, "a length in units, above 0 and at most 10")},
                 {"attackStickRange",
                  number(c.attackStickRange, 0, 10, "a length in units, above 0 and at most 10")},
                 {"touchControlsFade",
                  number(c.touchControlsFade, 0, 5, "a time in seconds, above 0 and at most 5")}},
                errors);
    Animation& a = t.animation;
    const std::string seconds = "a duration in seconds, above 0 and at most 10";
    readSection(doc, file, "animation",
                {{"spriteLegsIdle", sprite(a.spriteLegsIdle)},
                 {"spritesLegsRun", sprite(a.spritesLegsRun)},
                 {"durationRun", number(a.durationRun, 0, 10, seconds)},
                 {"spriteStaticBody", sprite(a.spriteStaticBody)},
                 {"spriteSwitchWeapon", sprite(a.spriteSwitchWeapon)},
                 {"spritesJumpIntoThePit", sprite(a.spritesJumpIntoThePit)},
                 {"spritesEndJumpIntoThePit", sprite(a.spritesEndJumpIntoThePit)},
                 {"spritesJumpOver", sprite(a.spritesJumpOver)},
                 {"durationJumpOver", number(a.durationJumpOver, 0, 10, seconds)},
                 {"spritesSomersault", sprite(a.spritesSomersault)},
                 {"durationSomersault", number(a.durationSomersault, 0, 10, seconds)}},
                errors);
    return t;
}

// Pairs each sprite field with its JSON key. The pointers lead into this object, so they hold only
// while it lives. A new sprite field has to be added here as well as to the table in parse;
// durations are left out.
std::vector<std::pair<const char*, const std::string*>> HeroTuning::Animation::sprites() const {
    return {{"spriteLegsIdle", &spriteLegsIdle},
            {"spritesLegsRun", &spritesLegsRun},
            {"spriteStaticBody", &spriteStaticBody},
            {"spriteSwitchWeapon", &spriteSwitchWeapon},
            {"spritesJumpIntoThePit", &spritesJumpIntoThePit},
            {"spritesEndJumpIntoThePit", &spritesEndJumpIntoThePit},
            {"spritesJumpOver", &spritesJumpOver},
            {"spritesSomersault", &spritesSomersault}};
}

// The path is used only for reading; messages carry displayName. An unreadable file gives one
// error and the defaults.
HeroTuning HeroTuning::load(const std::filesystem::path& path, const std::string& displayName,
                            std::vector<std::string>& errors) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(displayName + ": cannot be read (" + reason + ")");
        return {};
    }
    return parse(text, displayName, errors);
}

// Must be given the same tuning the template was built with, or the rules go to a layer the hull
// is not on.
void HeroTuning::applyLayers(eng::PhysicsWorld& world, const PhysicsLayers& l) const {
    const int body = hero.contactLayer;
    world.setLayerName(body, "HeroBody");
    // The hull ignores floors, stairs and scenery, which leaves carrying him to the circle at his
    // feet. It also ignores the feet's own layers. Layers not listed here keep the rule they had.
    for (int other : {l.feetOnFloor, l.feetOnLowerRamp, l.feetOnUpperRamp, l.floorSlab,
                      l.stairsLowerRamp, l.stairsUpperRamp, l.stairsLanding, l.scenery})
        world.setLayerCollision(body, other, false);
    // His body takes ammunition and med kits that lie above his feet.
    world.setLayerCollision(body, l.pickup, true);
}

}  // namespace vastyn
