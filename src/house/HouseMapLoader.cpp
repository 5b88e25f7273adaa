/*
 * Reads a Tiled map in JSON into a HouseMap, turning pixels with y down into world units with y
 * up. parse() hands the text to a Reader, which checks the map's header, finds the one "Geometry"
 * object layer and reads its objects one by one; load() does the same for a file. Problems are
 * added to the caller's error list and reading goes on where it can, so one run reports many of
 * them. The returned map can therefore be partial or hold default values, and a caller must check
 * whether the list grew before using it.
 */
#include "house/HouseMapLoader.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/JsonFile.hpp"

namespace vastyn {
namespace {

using nlohmann::json;

constexpr float kPx = HouseMap::kPixelsPerUnit;
constexpr float kStorey = HouseMap::kStoreyHeight;

// How a property's value is checked and stored: Pixels is a length divided down to world units,
// while Side and Sound are strings limited to a fixed set.
enum class Kind { Bool, Int, Pixels, Side, Sound };

struct PropDef {
    const char* name;
    Kind kind;
};

// The custom properties each object type may carry.
const std::map<std::string, std::vector<PropDef>>& schema() {
    // Also the list of known types: readObject refuses a type that is not a key here. A new type
    // needs an entry here, a branch in readObject, a place in its error text and, if it is a
    // point, in isPointType. An empty list, as for Ladder, means that any property on it is an
    // error.
    static const std::map<std::string, std::vector<PropDef>> s = {
        {"Floor", {{"storey", Kind::Int}, {"bulletDamage", Kind::Int}, {"hitSound", Kind::Sound}}},
        {"Stairs", {{"entry", Kind::Side}, {"landingWidth", Kind::Pixels}}},
        {"Pit", {{"toStorey", Kind::Int}, {"edge", Kind::Side}, {"landX", Kind::Pixels}}},
        {"Ladder", {}},
        {"Door",
         {{"spawnOffset", Kind::Pixels},
          {"fall", Kind::Bool},
          {"landX", Kind::Pixels},
          {"boss", Kind::Bool}}},
        {"Bookcase", {{"lying", Kind::Bool}}},
        {"Scenery", {{"bulletDamage", Kind::Int}, {"hitSound", Kind::Sound}}},
        {"Wall", {{"bulletDamage", Kind::Int}, {"hitSound", Kind::Sound}}},
        {"HeroStart", {}},
    };
    return s;
}

// Types not named here must be drawn as rectangles with a size above 0.
bool isPointType(const std::string& type) {
    return type == "Door" || type == "Bookcase" || type == "HeroStart";
}

// A property value as read, already in world units where it is a length.
struct Value {
    // readProps fills the one field that fits the property's kind and leaves the others at their
    // defaults, so a reader must pick the field by the kind in schema().
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
};

// Serves one map: it keeps the name used in messages, the caller's error list and the map's pixel
// height, which readMap must set before worldY can flip a y coordinate.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    void mapError(const std::string& what) { errors_.push_back(file_ + ": " + what); }
    void objectError(int id, const std::string& type, const std::string& what) {
        errors_.push_back(file_ + ": object " + std::to_string(id) +
                          (type.empty() ? "" : " (" + type + ")") + ": " + what);
    }

    HouseMap read(const std::string& text) {
        HouseMap map;
        map.file = file_;
        // The library throws when a key exists with the wrong type, for instance "infinite" given
        // as a string. Here that ends the reading of the map with one error; what was read before
        // it is still returned.
        try {
            readMap(text, map);
        } catch (const json::exception&) {
            mapError("a map value has the wrong JSON type");
        }
        return map;
    }

private:
    void readMap(const std::string& text, HouseMap& map) {
        json doc;
        std::string why;
        if (!eng::parseJson(text, doc, why)) {
            mapError("not valid JSON (" + why + ")");
            return;
        }
        if (!doc.is_object()) {
            mapError("a Tiled map is a JSON object");
            return;
        }
        if (doc.contains("type") && doc["type"] != "map") mapError("\"type\" is not \"map\"");
        // A missing key takes the accepted value, so only a map that states another orientation is
        // refused. The check for "infinite" works the same way.
        if (doc.value("orientation", "orthogonal") != "orthogonal")
            mapError("the map must be orthogonal");
        if (doc.value("infinite", false)) mapError("the map must not be infinite");
        if (doc.contains("properties") && doc["properties"].is_array())
            for (auto& p : doc["properties"])
                if (p.is_object()) mapError("unknown map property \"" + p.value("name", "") + "\"");

        // The tests run from presence to type to range, so get<int>() is not reached on a missing
        // or non-integer value. A bad size yields 0 and reading continues, to report further
        // errors in the same run.
        auto dim = [&](const char* key) -> int {
            if (!doc.contains(key) || !doc[key].is_number_integer() || doc[key].get<int>() <= 0) {
                mapError(std::string("\"") + key + "\" must be a whole number above 0");
                return 0;
            }
            return doc[key].get<int>();
        };
        int w = dim("width"), h = dim("height"), tw = dim("tilewidth"), th = dim("tileheight");
        heightPx_ = static_cast<float>(h * th);
        // Tiles times pixels per tile, then to units: 40 tiles of 16 pixels are 640 pixels, or 20
        // units.
        map.width = static_cast<float>(w * tw) / kPx;
        map.height = heightPx_ / kPx;

        // Points into doc, so doc must not be changed while it is in use.
        const json* geometry = nullptr;
        if (doc.contains("layers") && doc["layers"].is_array()) {
            for (auto& layer : doc["layers"]) {
                // Tile, image and group layers are passed over without an error, and layers nested
                // in a group are not looked into.
                if (!layer.is_object() || layer.value("type", "") != "objectgroup") continue;
                std::string name = layer.value("name", "");
                if (name != "Geometry") {
                    mapError("unknown object layer \"" + name +
                             "\" (houses have one, \"Geometry\")");
                } else if (geometry) {
                    // The first such layer stays the one that is read; the extra one is reported
                    // and otherwise ignored.
                    mapError("more than one object layer \"Geometry\"");
                } else {
                    geometry = &layer;
                }
            }
        }
        if (!geometry) {
            mapError("no object layer \"Geometry\"");
            return;
        }
        if (!geometry->contains("objects") || !(*geometry)["objects"].is_array()) {
            mapError("layer \"Geometry\" has no \"objects\" array");
            return;
        }
        std::vector<int> ids;
        for (auto& obj : (*geometry)["objects"]) {
            // Caught per object, so a wrongly typed value costs that one object and the rest are
            // still read.
            try {
                readObject(obj, map, ids);
            } catch (const json::exception&) {
                // The id is fetched again with its own type checks, because the value that threw
                // may be the id's neighbour or the object itself may be malformed. 0 is used when
                // there is no usable id.
                int id = obj.is_object() && obj.contains("id") && obj["id"].is_number_integer()
                             ? obj["id"].get<int>()
                             : 0;
                objectError(id, "",
                            "a value has the wrong JSON type (x, y, width, height are numbers, "
                            "name and type strings)");
            }
        }
    }

    float worldX(float px) const { return px / kPx; }
    // Tiled counts y down from the top edge. In a map 640 pixels high, pixel row 640 becomes 0 and
    // row 0 becomes 20.
    float worldY(float px) const { return (heightPx_ - px) / kPx; }

    // Checks what all types share, reads the properties, and then fills the struct for the
    // object's type. After most errors it goes on and still adds the object, so that later checks
    // can report more; an unknown type ends it early, since there is no property list to check
    // against.
    void readObject(const json& obj, HouseMap& map, std::vector<int>& ids) {
        if (!obj.is_object()) {
            mapError("an object in \"Geometry\" is not a JSON object");
            return;
        }
        // Objects without a whole-number id all get 0, so a second one is reported as a repeated
        // id.
        int id = obj.contains("id") && obj["id"].is_number_integer() ? obj["id"].get<int>() : 0;
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            objectError(id, "", "the id is used twice");
        ids.push_back(id);
        // Tiled 1.9 wrote an object's type as "class"; earlier and later versions as "type".
        std::string type = obj.value("type", "");
        if (type.empty()) type = obj.value("class", "");
        auto found = schema().find(type);
        if (found == schema().end()) {
            objectError(id, "",
                        type.empty() ? "has no type"
                                     : "unknown type \"" + type +
                                           "\" (Floor, Stairs, Pit, Ladder, Door, Bookcase, "
                                           "Scenery, Wall, HeroStart)");
            return;
        }
        // A shape key with the value false counts as absent. Any other value, such as a polygon's
        // point list, is reported.
        for (const char* shape : {"ellipse", "polygon", "polyline", "text", "gid", "template"})
            if (obj.contains(shape) && !(obj[shape].is_boolean() && !obj[shape].get<bool>()))
                objectError(id, type,
                            std::string("the shape \"") + shape +
                                "\" cannot be read; draw a rectangle or a point");
        if (obj.value("rotation", 0.0) != 0.0)
            objectError(id, type, "is rotated; rotation is not supported");

        // Missing sizes become 0, which the rectangle check below then refuses.
        float x = obj.value("x", 0.0f), y = obj.value("y", 0.0f);
        float w = obj.value("width", 0.0f), h = obj.value("height", 0.0f);
        bool point = obj.value("point", false);
        if (isPointType(type) && !point) objectError(id, type, "must be a point");
        if (!isPointType(type) && (point || w <= 0 || h <= 0))
            objectError(id, type, "must be a rectangle with a width and a height");

        std::set<std::string> given;
        // This call must come before has() and missing() are used, as it fills both sets. A good
        // value is in props and given, a bad one in given alone, and an absent one in neither.
        std::map<std::string, Value> props = readProps(obj, id, type, found->second, given);
        auto has = [&](const char* n) { return props.count(n) > 0; };
        // A property given with a bad value was reported already; it is not also missing.
        auto missing = [&](const char* n) { return given.count(n) == 0; };

        // The pixel y is the top edge, so y + h gives the bottom. In a map 640 pixels high, y 416
        // with height 224 becomes top 7 and bottom 0.
        HouseMap::Rect rect{worldX(x), worldX(x + w), worldY(y + h), worldY(y)};
        HouseMap::Object base;
        base.id = id;
        base.name = obj.value("name", "");

        // Bottom edges snap to the nearest storey line.
        auto snapBottom = [&](HouseMap::Rect& r, float& error) {
            // A bottom at 5.9 gives 5.9 / 5.7499 = 1.03, so storey 1 and an error of 0.1501. The
            // error has to be taken before the edge is overwritten.
            int storey = static_cast<int>(std::lround(r.bottom / kStorey));
            error = std::fabs(r.bottom - HouseMap::storeyY(storey));
            r.bottom = HouseMap::storeyY(storey);
            return storey;
        };
        auto snapTop = [&](HouseMap::Rect& r, float& error) {
            // Top and bottom snap independently, so a low rectangle can end up flat: a bottom at 0
            // and a top at 2 both snap to storey 0.
            int storey = static_cast<int>(std::lround(r.top / kStorey));
            error = std::fabs(r.top - HouseMap::storeyY(storey));
            r.top = HouseMap::storeyY(storey);
            return storey;
        };
        // A point stands on the storey line at or just below it.
        auto pointStorey = [&](float wy, float& height) {
            // The half unit lets a point lie slightly under its line. At 5.4 the sum 5.9 gives
            // storey 1 and height -0.3499; at 5.0 it gives storey 0 and height 5.0. Unlike the
            // edges' error, the height keeps its sign.
            int storey = static_cast<int>(std::floor((wy + 0.5f) / kStorey));
            height = wy - HouseMap::storeyY(storey);
            return storey;
        };
        eng::Vec2 pos{worldX(x), worldY(y)};

        if (type == "Floor") {
            HouseMap::Floor f;
            // Copies id, name and a snapError of 0 into the shared base. It has to precede the
            // snapping, which writes the real error into the same field; the other types follow
            // the same order.
            static_cast<HouseMap::Object&>(f) = base;
            f.rect = rect;
            f.snappedStorey = snapBottom(f.rect, f.snapError);
            if (has("storey")) {
                // The stated storey is kept even if it differs from the line the floor snapped to;
                // snappedStorey holds the other number so the two can be compared.
                f.storey = props["storey"].i;
            } else {
                if (missing("storey")) objectError(id, type, "needs the property \"storey\"");
                f.storey = f.snappedStorey;
            }
            if (has("bulletDamage")) f.bulletDamage = props["bulletDamage"].i;
            if (has("hitSound")) f.hitSound = props["hitSound"].s;
            map.floors.push_back(f);
        } else if (type == "Stairs") {
            HouseMap::Flight s;
            static_cast<HouseMap::Object&>(s) = base;
            s.rect = rect;
            s.storey = snapBottom(s.rect, s.snapError);
            // The top edge snaps on its own, so topStorey records what was drawn and is not
            // derived from storey.
            s.topStorey = snapTop(s.rect, s.topError);
            if (has("entry"))
                s.entryRight = props["entry"].s == "right";
            else if (missing("entry"))
                objectError(id, type, "needs the property \"entry\" (\"left\" or \"right\")");
            if (has("landingWidth")) s.landingWidth = props["landingWidth"].f;
            map.flights.push_back(s);
        } else if (type == "Pit") {
            HouseMap::Pit p;
            static_cast<HouseMap::Object&>(p) = base;
            p.rect = rect;
            p.storey = snapBottom(p.rect, p.snapError);
            // By default a drop leads one storey down, from 2 to 1 for example. A bad toStorey
            // also falls back to this, with its error already reported.
            p.toStorey = has("toStorey") ? props["toStorey"].i : p.storey - 1;
            if (has("edge"))
                p.edgeRight = props["edge"].s == "right";
            else if (missing("edge"))
                objectError(id, type, "needs the property \"edge\" (\"left\" or \"right\")");
            // An x position from the map's left edge, not an offset from the drop: 320 pixels is x
            // 10.
            if (has("landX"))
                p.landX = props["landX"].f;
            else if (missing("landX"))
                objectError(id, type, "needs the property \"landX\"");
            map.pits.push_back(p);
        } else if (type == "Ladder") {
            HouseMap::Ladder l;
            static_cast<HouseMap::Object&>(l) = base;
            l.rect = rect;
            l.storey = snapBottom(l.rect, l.snapError);
            l.topStorey = snapTop(l.rect, l.topError);
            map.ladders.push_back(l);
        } else if (type == "Door") {
            HouseMap::Door d;
            static_cast<HouseMap::Object&>(d) = base;
            d.fall = has("fall") && props["fall"].b;
            d.boss = has("boss") && props["boss"].b;
            float height = 0;
            d.storey = pointStorey(pos.y, height);
            d.snapError = height;
            // A falling door keeps its drawn height because the zombie starts its drop there. Its
            // storey is still the one at or below the door.
            d.position = d.fall ? pos : eng::Vec2{pos.x, HouseMap::storeyY(d.storey)};
            // The two kinds of door take different properties: a falling one needs landX and may
            // not have spawnOffset, and a standing one the reverse. Giving the wrong one is
            // reported, not ignored.
            if (d.fall) {
                if (has("landX"))
                    d.landX = props["landX"].f;
                else if (missing("landX"))
                    objectError(id, type, "a falling door needs the property \"landX\"");
                if (has("spawnOffset"))
                    objectError(id, type, "a falling door has no \"spawnOffset\"; it uses landX");
            } else {
                if (has("spawnOffset"))
                    d.spawnOffset = props["spawnOffset"].f;
                else if (missing("spawnOffset"))
                    objectError(id, type, "needs the property \"spawnOffset\"");
                if (has("landX"))
                    objectError(id, type,
                                "\"landX\" is for falling doors; set \"fall\" or remove it");
            }
            map.doors.push_back(d);
        } else if (type == "Bookcase") {
            HouseMap::Bookcase b;
            static_cast<HouseMap::Object&>(b) = base;
            float height = 0;
            b.storey = pointStorey(pos.y, height);
            b.snapError = height;
            b.position = {pos.x, HouseMap::storeyY(b.storey)};
            b.lying = has("lying") && props["lying"].b;
            map.bookcases.push_back(b);
        } else if (type == "Scenery" || type == "Wall") {
            HouseMap::Solid s;
            static_cast<HouseMap::Object&>(s) = base;
            s.wall = type == "Wall";
            // Solids are not snapped to storeys; they keep their drawn rectangle, and snapError
            // stays 0.
            s.rect = rect;
            // The default sound depends on the kind and must be set before the property below can
            // replace it.
            s.hitSound = s.wall ? "brick" : "wood";
            if (has("bulletDamage")) s.bulletDamage = props["bulletDamage"].i;
            if (has("hitSound")) s.hitSound = props["hitSound"].s;
            map.solids.push_back(s);
        } else if (type == "HeroStart") {
            HouseMap::HeroStart hs;
            static_cast<HouseMap::Object&>(hs) = base;
            float height = 0;
            hs.storey = pointStorey(pos.y, height);
            hs.snapError = height;
            hs.position = {pos.x, HouseMap::storeyY(hs.storey)};
            map.heroStarts.push_back(hs);
        }
    }

    // The properties read well; `given` also holds those given with a bad value.
    std::map<std::string, Value> readProps(const json& obj, int id, const std::string& type,
                                           const std::vector<PropDef>& defs,
                                           std::set<std::string>& given) {
        std::map<std::string, Value> out;
        if (!obj.contains("properties")) return out;
        if (!obj["properties"].is_array()) {
            objectError(id, type, "\"properties\" is not a list");
            return out;
        }
        for (auto& p : obj["properties"]) {
            // An entry that is not an object gets an empty name, matches no definition and is
            // reported as unknown.
            std::string name = p.is_object() ? p.value("name", "") : "";
            auto def = std::find_if(defs.begin(), defs.end(),
                                    [&](const PropDef& s) { return name == s.name; });
            if (def == defs.end()) {
                objectError(id, type, "unknown property \"" + name + "\"");
                continue;
            }
            // The name is recorded before the value is checked, which is how a bad value is told
            // from a missing one. A repeated property is reported, and the later good value
            // replaces the earlier.
            if (!given.insert(name).second)
                objectError(id, type, "property \"" + name + "\" is given twice");
            std::string ptype = p.value("type", "string");
            // The const reference keeps the conditional's result alive to the end of this pass. A
            // missing "value" becomes JSON null, which fails the type test of each kind below.
            const json& v = p.contains("value") ? p["value"] : json();
            Value val;
            auto bad = [&](const char* want) {
                objectError(id, type, "property \"" + name + "\" must be " + want);
            };
            // Inside these cases `continue` goes on to the next property and leaves this one out
            // of the result, while `break` leads to the line that stores it. A new kind must keep
            // to the same pattern.
            switch (def->kind) {
                case Kind::Bool:
                    if (ptype != "bool" || !v.is_boolean()) {
                        bad("a bool");
                        continue;
                    }
                    val.b = v.get<bool>();
                    break;
                case Kind::Int:
                    if (ptype != "int" || !v.is_number_integer()) {
                        bad("an int");
                        continue;
                    }
                    val.i = v.get<int>();
                    break;
                case Kind::Pixels:
                    // Whole numbers are accepted as well as fractions, since both are valid
                    // lengths: 48 pixels becomes 1.5 units.
                    if ((ptype != "float" && ptype != "int") || !v.is_number()) {
                        bad("a number (pixels)");
                        continue;
                    }
                    val.f = v.get<float>() / kPx;
                    break;
                case Kind::Side:
                    if (ptype != "string" || !v.is_string() || (v != "left" && v != "right")) {
                        bad("\"left\" or \"right\"");
                        continue;
                    }
                    val.s = v.get<std::string>();
                    break;
                case Kind::Sound: {
                    // The allowed names come from the public list, and the error text is built
                    // from it too, so a sound added there is accepted and listed here without
                    // further change.
                    const auto& sounds = HouseMapLoader::hitSounds();
                    if (ptype != "string" || !v.is_string() ||
                        std::find(sounds.begin(), sounds.end(), v.get<std::string>()) ==
                            sounds.end()) {
                        std::string list;
                        for (auto& s : sounds) list += (list.empty() ? "" : ", ") + s;
                        bad(("one of " + list).c_str());
                        continue;
                    }
                    val.s = v.get<std::string>();
                    break;
                }
            }
            out[name] = val;
        }
        return out;
    }

    std::string file_;
    // Refers to the caller's list, which must outlive the Reader.
    std::vector<std::string>& errors_;
    float heightPx_ = 0;
};

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<std::string>& HouseMapLoader::hitSounds() {
    static const std::vector<std::string> s = {"wood", "brick", "concrete", "metal", "glass"};
    return s;
}

HouseMap HouseMapLoader::parse(const std::string& text, const std::string& displayName,
                               std::vector<std::string>& errors) {
    // The Reader is a temporary that lasts for this one call, so no state passes from one map to
    // the next.
    return Reader(displayName, errors).read(text);
}

HouseMap HouseMapLoader::load(const std::filesystem::path& path, const std::string& displayName,
                              std::vector<std::string>& errors) {
    std::string text, reason;
    // A file that cannot be read gives one error and an empty map that carries only its name, so
    // the result alone does not show the failure; the grown error list does.
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(displayName + ": cannot be read (" + reason + ")");
        HouseMap map;
        map.file = displayName;
        return map;
    }
    return parse(text, displayName, errors);
}

}  // namespace vastyn
