/*
 * Turns the workshop parts of the weapons JSON into a WorkshopContent, adding each problem to the
 * caller's error list instead of throwing. parse reads the settings, then pairs each weapon entry
 * by id with the already parsed WeaponsContent, which supplies class, level and base stats. Small
 * readers report a bad key and return a fallback so that reading goes on and one pass can reveal
 * several mistakes. A weapon that added any error is left out of the result, so later code can
 * rely on complete module lists.
 */
#include "scenes/WorkshopContent.hpp"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "scenes/ContentReader.hpp"
#include "weapons/WeaponsContent.hpp"

namespace vastyn {
namespace {

using Json = ContentReader::Json;

// A key that must be there.
const Json* need(ContentReader& r, const Json& obj, const char* key, const std::string& where) {
    // The returned pointer refers into obj and is valid only while the parsed document lives.
    auto it = obj.find(key);
    if (it == obj.end()) {
        r.error(where, "\"" + std::string(key) + "\" is missing");
        return nullptr;
    }
    return &*it;
}

// Both bounds are allowed, and the minimum is returned after any failure. The range is checked as
// long long before the narrowing to int. A value written as 3.0 is rejected, because the JSON
// library stores it as a float.
int wholeNumber(ContentReader& r, const Json& obj, const char* key, const std::string& where,
                int min, int max) {
    const Json* v = need(r, obj, key, where);
    if (!v) return min;
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
        r.error(ContentReader::join(where, key), "must be a whole number from " +
                                                     std::to_string(min) + " to " +
                                                     std::to_string(max) + ", not " + v->dump());
        return min;
    }
    return v->get<int>();
}

// A missing or mistyped flag reads as false, with an error recorded.
bool flag(ContentReader& r, const Json& obj, const char* key, const std::string& where) {
    const Json* v = need(r, obj, key, where);
    if (!v) return false;
    if (!v->is_boolean()) {
        r.error(ContentReader::join(where, key), "must be true or false, not " + v->dump());
        return false;
    }
    return v->get<bool>();
}

std::string name(ContentReader& r, const Json& obj, const char* key, const std::string& where) {
    const Json* v = need(r, obj, key, where);
    if (!v) return {};
    // The type test comes first, since get on a value that is not a string would throw.
    if (!v->is_string() || v->get<std::string>().empty()) {
        r.error(ContentReader::join(where, key), "must be a non-empty string");
        return {};
    }
    return v->get<std::string>();
}

// A list of exactly kModules entries, each read by `one`.
template <class T, class One>
std::vector<T> modules(ContentReader& r, const Json& obj, const char* key, const std::string& where,
                       const char* wants, One one) {
    // The result is all or nothing: either kModules values or an empty list. parse relies on this
    // when it tests the size before indexing a module.
    std::vector<T> out;
    const Json* v = need(r, obj, key, where);
    if (!v) return out;
    if (!v->is_array() || v->size() != WorkshopContent::kModules) {
        r.error(ContentReader::join(where, key),
                "must list " + std::to_string(WorkshopContent::kModules) +
                    " modules (damage, fire rate, spread, magazine), each " + wants);
        return out;
    }
    for (size_t k = 0; k < v->size(); ++k) {
        T value{};
        if (!one((*v)[k], value)) {
            r.error(ContentReader::join(where, key) + "[" + std::to_string(k) + "]",
                    std::string("must be ") + wants + ", not " + (*v)[k].dump());
            // Drops the entries already read and stops at the first bad one, so a list reports at
            // most one bad entry at a time.
            return {};
        }
        out.push_back(value);
    }
    return out;
}

// Fills what it can and keeps going after most errors. The weapon may be left half filled; parse
// notices the new errors and discards it.
void readWeapon(ContentReader& r, const Json& j, const std::string& where,
                WorkshopContent::Weapon& w) {
    if (!r.isObject(j, where)) return;
    r.onlyKeys(j,
               {"name", "price", "heroLevel", "owned", "selected", "locked", "picture", "elite",
                "modules"},
               where);
    w.name = name(r, j, "name", where);
    w.price = wholeNumber(r, j, "price", where, 0, 1000000000);
    w.heroLevel = wholeNumber(r, j, "heroLevel", where, 1, 10000);
    w.owned = flag(r, j, "owned", where);
    w.selected = flag(r, j, "selected", where);
    // Unlike the two flags above, this one does not go through need and passes true as its
    // fallback.
    w.locked = r.boolean(j, "locked", where, true);
    w.picture = name(r, j, "picture", where);
    // An empty name has already been reported, so it is not reported again for lacking a slash.
    if (!w.picture.empty() && w.picture.find('/') == std::string::npos)
        r.error(ContentReader::join(where, "picture"), "must be a sprite named \"atlas/sprite\"");
    w.elite = name(r, j, "elite", where);
    const Json* m = need(r, j, "modules", where);
    // Leaves all four lists empty, which the size checks in parse allow for.
    if (!m || !r.isObject(*m, where + ".modules")) return;
    const std::string at = where + ".modules";
    r.onlyKeys(*m, {"values", "prices", "texts", "positions"}, at);
    // Values may be negative, since an upgrade can lower a stat such as spread. parse checks the
    // sum with the base stat afterwards.
    w.values = modules<int>(r, *m, "values", at, "a whole number from -100000 to 100000",
                            [](const Json& v, int& out) {
                                if (!v.is_number_integer() || v.get<long long>() < -100000 ||
                                    v.get<long long>() > 100000)
                                    return false;
                                out = v.get<int>();
                                return true;
                            });
    w.prices = modules<int>(
        r, *m, "prices", at, "a price in details from 0 to 1000000", [](const Json& v, int& out) {
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
                return false;
            out = v.get<int>();
            return true;
        });
    w.texts = modules<std::string>(r, *m, "texts", at, "a string key",
                                   [](const Json& v, std::string& out) {
                                       if (!v.is_string() || v.get<std::string>().empty())
                                           return false;
                                       out = v.get<std::string>();
                                       return true;
                                   });
    w.positions = modules<eng::Vec2>(
        r, *m, "positions", at, "a place [x, y] over the picture, each within 1000",
        [](const Json& v, eng::Vec2& out) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return false;
            // The place is written before its range is tested, which does no harm because modules
            // discards the value on false. The limits are inclusive: [1000, -1000] passes and
            // [1000.5, 0] fails.
            out = {v[0].get<float>(), v[1].get<float>()};
            return std::abs(out.x) <= 1000 && std::abs(out.y) <= 1000;
        });
}

void readSettings(ContentReader& r, const Json& j, WorkshopContent& c) {
    const std::string where = "workshop";
    if (!r.isObject(j, where)) return;
    r.onlyKeys(j,
               {"maxLevelWeapon", "offsetInfoPanel", "offsetBackground",
                "offsetSelectClassWeaponPosition", "offSetSelectWeaponStat", "countActiveImage"},
               where);
    // Levels count from zero, hence the upper bound of kLevels - 1. A missing key gives 0 and an
    // error here, not the struct's default; the offsets below pass their current values as
    // fallbacks instead.
    c.maxLevelWeapon = wholeNumber(r, j, "maxLevelWeapon", where, 0, WeaponsContent::kLevels - 1);
    c.offsetInfoPanel = r.number(j, "offsetInfoPanel", where, c.offsetInfoPanel);
    c.offsetBackground = r.number(j, "offsetBackground", where, c.offsetBackground);
    c.offsetSelectClassWeaponPosition =
        r.vec3(j, "offsetSelectClassWeaponPosition", where, c.offsetSelectClassWeaponPosition);
    c.offSetSelectWeaponStat = r.vec2(j, "offSetSelectWeaponStat", where, c.offSetSelectWeaponStat);
    c.countActiveImage = wholeNumber(r, j, "countActiveImage", where, 0, 100);
}

}  // namespace

// A linear search that gives null for an unknown id. The pointer refers into weapons and is
// invalidated if that vector is changed.
const WorkshopContent::Weapon* WorkshopContent::find(int id) const {
    for (const Weapon& w : weapons)
        if (w.id == id) return &w;
    return nullptr;
}

WorkshopContent WorkshopContent::parse(const std::string& text, const std::string& file,
                                       const WeaponsContent& known,
                                       std::vector<std::string>& errors) {
    WorkshopContent out;
    ContentReader r(file, errors);
    // The false argument turns exceptions off, so malformed text gives a discarded value that is
    // tested below.
    const Json doc = Json::parse(text, nullptr, false);
    // What is not JSON at all, WeaponsContent has said already.
    if (doc.is_discarded() || !doc.is_object()) return out;
    // Missing settings are an error but do not stop the weapons from being read; the defaults stay
    // in place.
    if (doc.contains("workshop"))
        readSettings(r, doc["workshop"], out);
    else
        r.error("", "\"workshop\" is missing");
    auto list = doc.find("weapons");
    if (list == doc.end() || !list->is_array()) return out;
    // Holds pointers into known.weapons, used only during this call. If an id occurs twice, the
    // later weapon replaces the earlier one.
    std::map<int, const WeaponsContent::Weapon*> byId;
    for (const WeaponsContent::Weapon& w : known.weapons) byId[w.id] = &w;
    for (const Json& entry : *list) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer())
            continue;
        const auto it = byId.find(entry["id"].get<int>());
        if (it == byId.end()) continue;
        const WeaponsContent::Weapon& base = *it->second;
        const std::string where = "weapon " + std::to_string(base.id) + ".workshop";
        if (!entry.contains("workshop")) {
            r.error("weapon " + std::to_string(base.id), "\"workshop\" is missing");
            continue;
        }
        // The list is shared with the other readers, so only its growth tells whether this weapon
        // failed. With 3 errors before and 4 after, the weapon is dropped.
        const size_t errorsBefore = errors.size();
        Weapon w;
        w.id = base.id;
        w.weaponClass = base.weaponClass;
        w.level = base.level;
        readWeapon(r, entry["workshop"], where, w);
        // A spread below nothing would aim behind the muzzle.
        if (w.values.size() == kModules && base.stats[2] + w.values[2] < 0)
            r.error(where + ".modules.values[2]",
                    "takes the spread of " + std::to_string(base.stats[2]) + " below 0");
        // The size test guards the index, since a rejected list is empty. A fire rate of 60 with
        // an upgrade of -59 gives 1 and passes; -60 gives 0 and is an error.
        if (w.values.size() == kModules && base.stats[1] + w.values[1] < 1)
            r.error(where + ".modules.values[1]", "takes the fire rate of " +
                                                      std::to_string(base.stats[1]) +
                                                      " below 1 shot a minute");
        // A magazine of 10 may lose 9 rounds but not 10.
        if (w.values.size() == kModules && base.stats[3] + w.values[3] < 1)
            r.error(where + ".modules.values[3]",
                    "takes the magazine of " + std::to_string(base.stats[3]) + " below 1 round");
        if (w.selected && !w.owned) r.error(where, "is selected but not owned");
        // Runs after the checks on stats and ownership, so their errors exclude the weapon too.
        if (errors.size() == errorsBefore) out.weapons.push_back(std::move(w));
    }
    // A first launch carries one weapon of each class: exactly one owned and chosen.
    for (int c = 0; c < WeaponsContent::kClasses; ++c) {
        int chosen = 0;
        // Adds 1 for each match and 0 otherwise. Only kept weapons are counted, so if a class's
        // sole selected weapon was dropped for a bad price, the class is also reported as having
        // 0.
        for (const Weapon& w : out.weapons) chosen += w.weaponClass == c && w.selected && w.owned;
        if (chosen != 1)
            r.error("", "class " + std::to_string(c) + " has " + std::to_string(chosen) +
                            " weapons owned and selected on a first launch; it needs exactly one");
    }
    return out;
}

WorkshopContent WorkshopContent::load(const std::filesystem::path& path, const std::string& file,
                                      const WeaponsContent& known,
                                      std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    // Returns the default settings and no weapons, without adding an error.
    if (!in) return {};  // WeaponsContent says it cannot be read
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, known, errors);
}

// Lists each weapon's name, then its elite text, then its module texts. A key used twice appears
// twice, each time with the weapon that names it.
std::vector<std::pair<std::string, std::string>> WorkshopContent::textKeys() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Weapon& w : weapons) {
        const std::string by = "weapons.json, weapon " + std::to_string(w.id);
        out.emplace_back(w.name, by);
        out.emplace_back(w.elite, by);
        for (const std::string& t : w.texts) out.emplace_back(t, by);
    }
    return out;
}

}  // namespace vastyn
