/*
 * Reads the weapon catalogue from JSON and collects its faults as lines in errors, so one pass can
 * report many of them. load hands the file's text to parse, which checks the top level, sends each
 * entry through readWeapon and then compares ids and class/level places across the entries. Each
 * entry and each object nested in it gets a Reader, which remembers the keys asked for so that
 * finish can report the others. The result may be partial, so a caller has to look at errors
 * before relying on it.
 */
#include "weapons/WeaponsContent.hpp"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace vastyn {
namespace {

using nlohmann::json;

bool isName(const std::string& s) {
    if (s.empty()) return false;
    // Plain character ranges keep the test independent of the locale; capitals, dots, hyphens and
    // spaces all fail.
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool isSpriteName(const std::string& s) {
    // The split is at the first slash. "guns/pistol_1" passes; "guns/a/b" fails because the second
    // half still holds a slash, and "/a" fails on its empty first half.
    const size_t slash = s.find('/');
    return slash != std::string::npos && isName(s.substr(0, slash)) && isName(s.substr(slash + 1));
}

// One object of the file: its keys are read once each, and whatever is left
// over or missing is reported against its place.
class Reader {
public:
    // The object and the error list are held by reference and must outlive the reader; only the
    // place name is its own.
    Reader(const json& obj, std::string where, std::vector<std::string>& errors)
        : obj_(obj), where_(std::move(where)), errors_(errors) {}

    // Records the fault and lets reading go on, so that one run shows the other faults of the same
    // weapon too. ok() stays false from here on.
    void error(const std::string& key, const std::string& what) {
        errors_.push_back(where_ + "." + key + " " + what);
        ok_ = false;
    }
    bool ok() const { return ok_; }
    const std::string& where() const { return where_; }

    const json* get(const char* key) {
        // The typed readers below all come through here, which is how a key counts as known even
        // when its value turns out to be wrong.
        seen_.insert(key);
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            errors_.push_back(where_ + ": missing key \"" + std::string(key) + "\"");
            ok_ = false;
            return nullptr;
        }
        return &*it;
    }
    int integer(const char* key, int min, int max, const std::string& wants) {
        const json* v = get(key);
        if (!v) return min;
        // The kind is tested before the value is fetched, since get throws on a string or an
        // object. The range is compared as long long, so 3000000000 is rejected rather than
        // wrapped into an int. A number written as 5.0 is not an integer here.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
            error(key, "must be " + wants);
            return min;
        }
        return v->get<int>();
    }
    float number(const char* key, float min, float max, bool minIncluded,
                 const std::string& wants) {
        const json* v = get(key);
        if (!v) return min;
        // minIncluded decides the lower edge: with min 0, a pushForce of 0 passes while a
        // killingDistance of 0 does not. The upper edge always belongs to the range.
        const bool fits = v->is_number() &&
                          (minIncluded ? v->get<float>() >= min : v->get<float>() > min) &&
                          v->get<float>() <= max;
        if (!fits) {
            error(key, "must be " + wants);
            // With an excluded minimum this fallback is itself out of range; it does no harm
            // because ok() is now false and parse drops the weapon.
            return min;
        }
        return v->get<float>();
    }
    bool boolean(const char* key) {
        const json* v = get(key);
        if (!v) return false;
        if (!v->is_boolean()) {
            error(key, "must be true or false");
            return false;
        }
        return v->get<bool>();
    }
    std::string sprite(const char* key) {
        const json* v = get(key);
        if (!v) return {};
        if (!v->is_string() || !isSpriteName(v->get<std::string>())) {
            error(key, "must be a sprite named \"atlas/sprite\"");
            return {};
        }
        return v->get<std::string>();
    }
    std::string clip(const char* key) {
        const json* v = get(key);
        if (!v) return {};
        if (!v->is_string() || !isName(v->get<std::string>())) {
            error(key, "must be a sound's name (a-z, 0-9, _)");
            return {};
        }
        return v->get<std::string>();
    }
    const json* object(const char* key) {
        // A missing key comes back as null from get, already reported, so only a value of the
        // wrong kind is reported here.
        const json* v = get(key);
        if (v && !v->is_object()) {
            error(key, "must be an object");
            return nullptr;
        }
        return v;
    }
    // Looks without marking the key as seen; unless get or skip follows, finish reports it as
    // unknown.
    bool has(const char* key) const { return obj_.contains(key); }
    // A key that is there but not this reader's to read: reported by the caller.
    void skip(const char* key) { seen_.insert(key); }
    // Reports the keys nobody asked for.
    void finish() {
        // Must run after the last read, because a key not yet asked for would be reported as
        // unknown.
        for (auto& [key, value] : obj_.items())
            if (!seen_.count(key)) {
                errors_.push_back(where_ + ": unknown key \"" + key + "\"");
                ok_ = false;
            }
    }
    // A nested object's reader; its faults count as this one's.
    template <class F>
    void nested(const char* key, F&& read) {
        const json* v = object(key);
        if (!v) return;
        // The nested reader has its own set of seen keys and a longer place name, such as "weapon
        // 3.reload", but writes into the same error list.
        Reader r(*v, where_ + "." + key, errors_);
        read(r);
        r.finish();
        if (!r.ok()) ok_ = false;
    }

private:
    const json& obj_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::set<std::string> seen_;
    bool ok_ = true;
};

// Shared by the durations, which are read with 0 excluded and 10 as maximum; the wording has to
// change along with those arguments.
const char* kSeconds = "a duration in seconds, above 0 and at most 10";

void readStats(Reader& r, WeaponsContent::Weapon& w) {
    const json* v = r.get("stats");
    if (!v) return;
    const char* wants =
        "must be [damage, shots per minute, spread in hundredths, magazine], whole numbers: "
        "damage 0 to 100000, shots 1 to 6000, spread 0 to 1000, magazine 1 to 1000";
    // These limits are repeated in words in the message above, so the two must be changed
    // together.
    const int lo[4] = {0, 1, 0, 1};
    const int hi[4] = {100000, 6000, 1000, 1000};
    bool fits = v->is_array() && v->size() == 4;
    // fits is tested before each element, so nothing is indexed unless the value is an array of
    // four, and the loop ends at the first bad number.
    for (size_t i = 0; fits && i < 4; ++i)
        fits = (*v)[i].is_number_integer() && (*v)[i].get<long long>() >= lo[i] &&
               (*v)[i].get<long long>() <= hi[i];
    if (!fits) {
        r.error("stats", wants);
        return;
    }
    // Copied only once all four have passed, so the stats are never half replaced.
    for (size_t i = 0; i < 4; ++i) w.stats[i] = (*v)[i].get<int>();
}

void readDrop(Reader& r, WeaponsContent::Weapon& w) {
    const json* v = r.get("drop");
    if (!v) return;
    // Only the lower end of the first number and the upper end of the second are tested here. The
    // comparison below covers a negative bound: [0, -5] gets this far and is then reported because
    // 0 is above -5. Equal numbers, such as [3, 3], are accepted.
    const bool pair = v->is_array() && v->size() == 2 && (*v)[0].is_number_integer() &&
                      (*v)[1].is_number_integer() && (*v)[0].get<long long>() >= 0 &&
                      (*v)[1].get<long long>() <= 10000;
    if (!pair) {
        r.error("drop", "must be [least, most + 1] bullets of a drop, whole numbers 0 to 10000");
        return;
    }
    w.dropMin = (*v)[0].get<int>();
    w.dropMax = (*v)[1].get<int>();
    if (w.dropMin > w.dropMax) r.error("drop", "must not have its least above its bound");
}

void readPoint(Reader& r, const char* key, eng::Vec2& out) {
    const json* v = r.get(key);
    if (!v) return;
    // Both signs are allowed, with the limits included: [-4, 4] passes and [0, 4.5] does not.
    const bool fits = v->is_array() && v->size() == 2 && (*v)[0].is_number() &&
                      (*v)[1].is_number() && std::abs((*v)[0].get<float>()) <= 4 &&
                      std::abs((*v)[1].get<float>()) <= 4;
    if (!fits) {
        r.error(key, "must be a point [x, y] in units, each within 4");
        return;
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

using Type = WeaponsContent::Type;
// readType accepts only what is listed here, so a new type needs an entry in this table, a name in
// typeName and a mention in the error message.
constexpr Type kTypes[] = {Type::Pistol,    Type::SG,     Type::Shotgun, Type::ShotgunTier3,
                           Type::Automatic, Type::Sniper, Type::Melee};

// The type, then the keys of that type: bullet health for bullets, shells and
// reach for pellets, a kick for both. A key of another type is a mistake.
void readType(Reader& r, WeaponsContent::Weapon& w) {
    const json* v = r.get("type");
    bool known = false;
    if (v && v->is_string())
        for (Type t : kTypes)
            if (v->get<std::string>() == WeaponsContent::typeName(t)) {
                w.type = t;
                known = true;
            }
    // A missing type has been reported by get already; this is for one that is present but is not
    // a string or not a known name.
    if (v && !known)
        r.error("type",
                "must be one of Pistol, SG, Shotgun, ShotgunTier3, Automatic, Sniper, Melee");
    const bool bullets = WeaponsContent::firesBullets(w.type);
    const bool pellets = WeaponsContent::firesPellets(w.type);
    struct Key {
        const char* name;
        bool used;
    } keys[] = {{"healthBullet", bullets},
                {"pushForce", bullets || pellets},
                {"shells", pellets},
                {"killingDistance", pellets}};
    for (const Key& k : keys) {
        // Only keys that are present and have no use for this type get past this test.
        if (!known || k.used || !r.has(k.name)) continue;
        // Marks the key as seen, so finish does not report it a second time as unknown.
        r.skip(k.name);
        r.error(k.name,
                std::string("is not used by a weapon of type ") + WeaponsContent::typeName(w.type));
    }
    // Without a type there is no telling which of these keys belong, so all four are passed over
    // and the one error about the type stands alone.
    if (!known) {
        for (const Key& k : keys) r.skip(k.name);
        return;
    }
    if (bullets)
        w.healthBullet = r.integer("healthBullet", 1, 100000, "a bullet health from 1 to 100000");
    if (bullets || pellets)
        w.pushForce = r.number("pushForce", 0, 10, true, "a camera kick from 0 to 10");
    if (pellets) {
        w.shells = r.integer("shells", 1, 100, "a number of pellets from 1 to 100");
        w.killingDistance =
            r.number("killingDistance", 0, 100, false, "a reach in units, above 0 and at most 100");
    }
}

bool readWeapon(const json& entry, const std::string& where, WeaponsContent::Weapon& w,
                std::vector<std::string>& errors) {
    if (!entry.is_object()) {
        errors.push_back(where + ": must be an object");
        return false;
    }
    Reader r(entry, where, errors);
    // The class and level messages spell out 4 and 2, while the limits come from kClasses and
    // kLevels; a change to either constant needs the text changed too.
    w.id = r.integer("id", 0, 1000000, "a whole number from 0 to 1000000");
    w.weaponClass = r.integer("class", 0, WeaponsContent::kClasses - 1, "a class from 0 to 4");
    w.level = r.integer("level", 0, WeaponsContent::kLevels - 1, "a level from 0 to 2");
    readType(r, w);
    readStats(r, w);
    w.endless = r.boolean("endless");
    w.reserve = r.integer("reserve", 0, 100000, "a number of bullets from 0 to 100000");
    readDrop(r, w);
    // The lambda fills w directly, and a fault inside it reaches r through nested, so the ok()
    // returned at the end covers the nested objects as well.
    r.nested("reload", [&](Reader& n) {
        w.reloadDuration = n.number("duration", 0, 10, false, kSeconds);
        w.reloadFrames = n.sprite("frames");
        w.reloadClipDelay = n.number("clipDelay", 0, 10, true, "a delay in seconds, from 0 to 10");
    });
    readPoint(r, "positionShot", w.positionShot);
    r.nested("art", [&](Reader& n) {
        w.idle = n.sprite("idle");
        w.idleDuration = n.number("idleDuration", 0, 10, false, kSeconds);
        w.run = n.sprite("run");
        w.runDuration = n.number("runDuration", 0, 10, false, kSeconds);
        w.attack = n.sprite("attack");
        w.ammo = n.sprite("ammo");
    });
    r.nested("clips", [&](Reader& n) {
        w.clipShot = n.clip("shot");
        w.clipReload = n.clip("reload");
    });
    // All reads above have to come first. A key added to the format but not read before this call
    // is rejected as unknown.
    r.finish();
    return r.ok();
}

}  // namespace

const char* WeaponsContent::typeName(Type t) {
    switch (t) {
        case Type::Pistol:
            return "Pistol";
        case Type::SG:
            return "SG";
        case Type::Shotgun:
            return "Shotgun";
        case Type::ShotgunTier3:
            return "ShotgunTier3";
        case Type::Automatic:
            return "Automatic";
        case Type::Sniper:
            return "Sniper";
        case Type::Melee:
            return "Melee";
    }
    // Reached only by a value outside the seven cases.
    return "?";
}

std::string WeaponsContent::Weapon::where(const std::string& file) const {
    return file + ": weapon " + std::to_string(id);
}

WeaponsContent WeaponsContent::parse(const std::string& text, const std::string& file,
                                     std::vector<std::string>& errors) {
    WeaponsContent out;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line reports like any document that is not an object.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return out;
    }
    for (auto& [key, value] : doc.items())
        if (key != "weapons" && key != "clipSwitchWeapon")
            errors.push_back(file + ": unknown key \"" + key + "\"");
    // A fault in the switch sound does not end the parse; the weapons are still read and checked.
    auto switchClip = doc.find("clipSwitchWeapon");
    if (switchClip == doc.end())
        errors.push_back(file + ": missing key \"clipSwitchWeapon\"");
    else if (!switchClip->is_string() || !isName(switchClip->get<std::string>()))
        errors.push_back(file + ": clipSwitchWeapon must be a sound's name (a-z, 0-9, _)");
    else
        out.clipSwitchWeapon = switchClip->get<std::string>();
    auto list = doc.find("weapons");
    // Without a usable list there is nothing to check further, and the class and level checks
    // below would only add a line for each gap.
    if (list == doc.end() || !list->is_array() || list->empty()) {
        errors.push_back(file + ": \"weapons\" must be a list of at least one weapon");
        return out;
    }
    std::map<int, int> ids;
    std::map<std::pair<int, int>, int> places;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        std::string where = file + ": weapons[" + std::to_string(i) + "]";
        // Messages name the weapon by its id where there is one and otherwise by its position, as
        // in "weapons[3]". The test for the key comes first because indexing a const object by an
        // absent key is not allowed.
        if (entry.is_object() && entry.contains("id") && entry["id"].is_number_integer())
            where = file + ": weapon " + std::to_string(entry["id"].get<long long>());
        Weapon w;
        // A weapon that fails here claims neither id nor place. A faulty class-0, level-0 entry
        // can therefore also bring up the missing level-0 error further down.
        if (!readWeapon(entry, where, w, errors)) continue;
        bool ok = true;
        // emplace leaves an existing entry alone, so the first weapon keeps the id and the later
        // one is at fault. The checks go on after that, so a single weapon can be reported for its
        // id, its place and its endless flag.
        if (!ids.emplace(w.id, static_cast<int>(i)).second) {
            errors.push_back(where + ": id " + std::to_string(w.id) + " is used twice");
            ok = false;
        }
        // The map holds the id of the weapon that took the place first, which is what the message
        // prints. A weapon refused for its id still takes its place here, so the gap checks below
        // do not report that place as well.
        if (!places.emplace(std::make_pair(w.weaponClass, w.level), w.id).second) {
            errors.push_back(where + ": class " + std::to_string(w.weaponClass) + " level " +
                             std::to_string(w.level) + " already has weapon " +
                             std::to_string(places[{w.weaponClass, w.level}]));
            ok = false;
        }
        // Switching away from a dry weapon needs one that never runs dry, and
        // every level carries the class-0 weapon.
        if (w.weaponClass == 0 && !w.endless) {
            errors.push_back(where + ".endless must be true: class 0 never runs out");
            ok = false;
        }
        if (ok) out.weapons.push_back(std::move(w));
    }
    // Level 0 is checked apart from the higher levels because its absence has another consequence,
    // which the message states.
    for (int c = 0; c < kClasses; ++c)
        if (!places.count({c, 0}))
            errors.push_back(file + ": class " + std::to_string(c) +
                             " has no level-0 weapon, which a level carries until the workshop "
                             "chooses");
    // The workshop lays the catalogue out as one weapon per class and level.
    for (int c = 0; c < kClasses; ++c)
        for (int level = 1; level < kLevels; ++level)
            if (!places.count({c, level}))
                errors.push_back(file + ": class " + std::to_string(c) + " has no level-" +
                                 std::to_string(level) +
                                 " weapon; the workshop shows one for each class and level");
    return out;
}

WeaponsContent WeaponsContent::load(const std::filesystem::path& path, const std::string& file,
                                    std::vector<std::string>& errors) {
    // path is what gets opened, while file only labels the messages. Binary mode hands the bytes
    // to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(file + ": cannot be read");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, errors);
}

// The pointers lead into weapons, so they hold only while this content lives and its list is not
// changed. Classes come in rising order, and one without a level-0 weapon is left out, which makes
// the result shorter than kClasses for content that parsed with errors.
std::vector<const WeaponsContent::Weapon*> WeaponsContent::defaultSet() const {
    std::vector<const Weapon*> out;
    for (int c = 0; c < kClasses; ++c)
        for (const Weapon& w : weapons)
            if (w.weaponClass == c && w.level == 0) {
                out.push_back(&w);
                break;
            }
    return out;
}

}  // namespace vastyn
