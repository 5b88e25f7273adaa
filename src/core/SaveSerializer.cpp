/*
 * Converts the three save records to and from a binary object graph. Reading parses the bytes into
 * a graph, then Binder checks each member's type and builds the record; the first mismatch throws,
 * and readWith turns it into an error text. Writing runs the other way: Builder fills a graph
 * whose classes come from one shared Schema, and the writer encodes it. Both directions keep
 * shared objects shared. The comparing functions judge records by what would be written, so they
 * follow the writer's rules for capacity and hash size.
 */
#include "core/SaveSerializer.hpp"

#include <bit>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrbf/NrbfReader.hpp"
#include "platform/nrbf/NrbfWriter.hpp"

namespace vastyn {
namespace {

using eng::nrbf::ArrayShape;
using eng::nrbf::BinaryType;
using eng::nrbf::ClassInfo;
using eng::nrbf::Graph;
using eng::nrbf::MemberType;
using eng::nrbf::Object;
using eng::nrbf::ObjectKind;
using eng::nrbf::PrimitiveType;
using eng::nrbf::Value;
using Info = std::shared_ptr<const ClassInfo>;

using SaveGameData = GameData::SaveGameData;
using SaveDataSettings = GameData::SaveDataSettings;
using SaveDataViewAds = GameData::SaveDataViewAds;
using LevelsInfo = GameData::LevelsInfo;
using WeaponsInfo = GameData::WeaponsInfo;

// ---------------------------------------------------------------------------------------
// Type names as the reference serializer writes them; our files use the same
// ones, so a state read from its files is written back byte for byte.

const std::string kLibrary = "VastynGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Both library strings are built into the type names below, so changing one character changes the
// bytes of every file written.
const std::string kCorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Qualifies a generic argument with its library and wraps it in brackets, giving "[System.Int32,
// mscorlib, ...]". List and map class names are not compared when reading, so these long names
// matter to the written form alone.
std::string arg(const std::string& type, const std::string& library) {
    return "[" + type + ", " + library + "]";
}

// The class and element descriptions that writing needs. Reading goes by member names instead and
// does not consult it.
struct Schema {
    Info saveGameData, saveDataSettings, saveDataViewAds;
    Info levelsInfo, weaponsInfo;
    Info levelsList, bonusList;
    // The two forms of a map have the same class name; the one without a table lacks the
    // KeyValuePairs member, which is how a map of hash size 0 is recorded.
    Info weaponsMap, weaponsMapNoTable, lastSaveTimeMap, lastSaveTimeMapNoTable, currentViewMap,
        currentViewMapNoTable;
    Info intComparer, stringComparer;
    Info weaponsPair, lastSaveTimePair, currentViewPair;
    MemberType levelsElement, weaponsPairElement, lastSaveTimePairElement, currentViewPairElement;
};

// Names and types go into parallel vectors in the order given. That order is a contract: Builder
// and the write functions fill an object's values by position, not by name.
Info makeInfo(std::string name, std::string library, std::vector<std::pair<std::string, MemberType>> members,
              bool valueType = false) {
    auto info = std::make_shared<ClassInfo>();
    info->name = std::move(name);
    info->libraryName = std::move(library);
    for (auto& [n, t] : members) {
        info->memberNames.push_back(n);
        info->memberTypes.push_back(std::move(t));
    }
    info->valueType = valueType;
    return info;
}

// Built once, on the first call, which C++ makes thread-safe for a local static. The Info pointers
// then stay the same for the whole run, and Builder relies on that when it looks up comparers by
// pointer.
const Schema& schema() {
    static const Schema s = [] {
        Schema s;
        const auto int32 = MemberType::ofPrimitive(PrimitiveType::Int32);
        const auto boolean = MemberType::ofPrimitive(PrimitiveType::Boolean);
        const auto single = MemberType::ofPrimitive(PrimitiveType::Single);
        const std::string g = "System.Collections.Generic.";
        const std::string intArg = arg("System.Int32", kCorlib);
        const std::string stringArg = arg("System.String", kCorlib);
        const std::string levelsArg = arg(SaveSerializer::kLevelsInfoClass, kLibrary);
        const std::string weaponsArg = arg(SaveSerializer::kWeaponsInfoClass, kLibrary);

        // The outer brackets hold the argument list and arg adds an inner pair for each argument,
        // so a list of strings ends in "[[System.String, mscorlib, ...]]" and a map has two inner
        // pairs with a comma between them.
        const std::string levelsListName = g + "List`1[" + levelsArg + "]";
        const std::string bonusListName = g + "List`1[" + stringArg + "]";
        const std::string weaponsMapName = g + "Dictionary`2[" + intArg + "," + weaponsArg + "]";
        const std::string lastSaveTimeMapName = g + "Dictionary`2[" + stringArg + "," + stringArg + "]";
        const std::string currentViewMapName = g + "Dictionary`2[" + stringArg + "," + intArg + "]";
        const std::string intComparerName = g + "GenericEqualityComparer`1[" + intArg + "]";
        const std::string stringComparerName = g + "GenericEqualityComparer`1[" + stringArg + "]";
        const std::string weaponsPairName = g + "KeyValuePair`2[" + intArg + "," + weaponsArg + "]";
        const std::string lastSaveTimePairName = g + "KeyValuePair`2[" + stringArg + "," + stringArg + "]";
        const std::string currentViewPairName = g + "KeyValuePair`2[" + stringArg + "," + intArg + "]";

        // Builder::levelsInfo supplies its values in this same order. Swapping countStars and
        // headshots in one place alone would still write a valid file, with the two numbers
        // exchanged.
        s.levelsInfo = makeInfo(SaveSerializer::kLevelsInfoClass, kLibrary,
                                {{"isFirstGame", boolean}, {"countStars", int32}, {"headshots", int32}, {"time", single}});
        s.weaponsInfo = makeInfo(SaveSerializer::kWeaponsInfoClass, kLibrary,
                                 {{"buy", boolean},
                                  {"selected", boolean},
                                  {"modules", MemberType::ofPrimitiveArray(PrimitiveType::Boolean)},
                                  {"eliteStatus", boolean},
                                  {"locked", boolean}});
        // An array's type is its element's class name with "[]" added, under the element's
        // library.
        s.levelsList = makeInfo(levelsListName, "",
                                {{"_items", MemberType::ofClass(std::string(SaveSerializer::kLevelsInfoClass) + "[]", kLibrary)},
                                 {"_size", int32},
                                 {"_version", int32}});
        s.bonusList = makeInfo(bonusListName, "",
                               {{"_items", MemberType::ofStringArray()}, {"_size", int32}, {"_version", int32}});

        // Adds the pairs member last, so positions 0 to 2 mean the same in both forms and position
        // 3 exists only with a table.
        auto map = [&](const std::string& name, const std::string& comparer, const std::string& pair, bool table) {
            std::vector<std::pair<std::string, MemberType>> m = {
                {"Version", int32}, {"Comparer", MemberType::ofSystemClass(comparer)}, {"HashSize", int32}};
            if (table) m.push_back({"KeyValuePairs", MemberType::ofSystemClass(pair + "[]")});
            return makeInfo(name, "", std::move(m));
        };
        s.weaponsMap = map(weaponsMapName, intComparerName, weaponsPairName, true);
        s.weaponsMapNoTable = map(weaponsMapName, intComparerName, weaponsPairName, false);
        s.lastSaveTimeMap = map(lastSaveTimeMapName, stringComparerName, lastSaveTimePairName, true);
        s.lastSaveTimeMapNoTable = map(lastSaveTimeMapName, stringComparerName, lastSaveTimePairName, false);
        s.currentViewMap = map(currentViewMapName, stringComparerName, currentViewPairName, true);
        s.currentViewMapNoTable = map(currentViewMapName, stringComparerName, currentViewPairName, false);
        s.intComparer = makeInfo(intComparerName, "", {});
        s.stringComparer = makeInfo(stringComparerName, "", {});
        // A key/value pair is a struct on the .NET side, hence the value-type mark that the other
        // classes here do not have.
        s.weaponsPair = makeInfo(weaponsPairName, "",
                                 {{"key", int32}, {"value", MemberType::ofClass(SaveSerializer::kWeaponsInfoClass, kLibrary)}},
                                 true);
        s.lastSaveTimePair = makeInfo(lastSaveTimePairName, "",
                                      {{"key", MemberType::ofString()}, {"value", MemberType::ofString()}}, true);
        s.currentViewPair = makeInfo(currentViewPairName, "", {{"key", MemberType::ofString()}, {"value", int32}}, true);

        s.levelsElement = MemberType::ofClass(SaveSerializer::kLevelsInfoClass, kLibrary);
        s.weaponsPairElement = MemberType::ofSystemClass(weaponsPairName);
        s.lastSaveTimePairElement = MemberType::ofSystemClass(lastSaveTimePairName);
        s.currentViewPairElement = MemberType::ofSystemClass(currentViewPairName);

        const auto sys = [](const std::string& n) { return MemberType::ofSystemClass(n); };
        // Positions 0 to 7 are the plain numbers, 8 the levels, 9 the weapons and 10 the bonuses.
        // The write function uses these indexes directly, so a new member must be added in both
        // places.
        s.saveGameData = makeInfo(SaveSerializer::kSaveGameDataClass, kLibrary,
                                  {{"dataCurrentPassedLevel", int32},
                                   {"dataCoins", int32},
                                   {"dataDetails", int32},
                                   {"dataLevelVastyn", int32},
                                   {"dataExperience", int32},
                                   {"dataCountKill", int32},
                                   {"dataCountHeadshot", int32},
                                   {"dataCountStandartMedKit", int32},
                                   {"dataLevelsInfo", sys(levelsListName)},
                                   {"dataDictionaryWeapons", sys(weaponsMapName)},
                                   {"dataListGameBonus", sys(bonusListName)}});
        s.saveDataSettings = makeInfo(SaveSerializer::kSaveDataSettingsClass, kLibrary,
                                      {{"dataLanguage", MemberType::ofString()},
                                       {"dataVolumeGeneral", single},
                                       {"dataVolumeMusic", single}});
        s.saveDataViewAds = makeInfo(SaveSerializer::kSaveDataViewAdsClass, kLibrary,
                                     {{"dataDictionaryLastSaveTime", sys(lastSaveTimeMapName)},
                                      {"dataDictionaryCurrentView", sys(currentViewMapName)}});
        return s;
    }();
    return s;
}

// ---------------------------------------------------------------------------------------
// Reading: from the record graph to the game's records.

struct BindFailure {
    // The finished message, place included. It is thrown by fail and caught in readWith, so it
    // does not leave this file.
    std::string text;
};

// Lower-case hex without padding: 31 gives "0x1f". The longest 64-bit value needs 19 bytes with
// its terminator, well within the buffer.
std::string hex(std::size_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%zx", v);
    return buf;
}

// Reports the offset of the object it is given, which for a bad member is the object that holds
// it. Since it never returns, the callers can use a value right after its check.
[[noreturn]] void fail(const Object& where, const std::string& message) {
    throw BindFailure{"at offset " + hex(where.offset) + " (" + std::string(eng::nrbf::recordName(where.record)) +
                      "): " + message};
}

// Phrased to follow "is" in a message, as in "member time is an Int32, expected a Single". For an
// object it adds the class name, which shows what was found in place of the expected class.
std::string describe(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Primitive: {
            const std::string name(eng::nrbf::primitiveName(v.type));
            return (name[0] == 'I' ? "an " : "a ") + name;  // an Int32, a Single
        }
        case Value::Kind::Object:
            switch (v.object->kind) {
                case ObjectKind::String: return "a string";
                case ObjectKind::Array: return "an array";
                case ObjectKind::Class: return "an object of class \"" + v.object->classInfo->name + "\"";
            }
    }
    return "a value";
}

// Serves a single graph. The static helpers read and check members; the others also remember what
// they built, in tables as long as the graph and indexed by Object::index, so a Binder must not be
// reused for another graph.
class Binder {
public:
    explicit Binder(const Graph& g) : levels_(g.size()), weapons_(g.size()), modules_(g.size()) {}

    const Object& root(const Graph& g, const char* className) {
        const Object* r = g.root();
        // The kind is tested first because the class information read next belongs to class
        // records.
        if (r->kind != ObjectKind::Class) fail(*r, "the root object is not a class record");
        if (r->classInfo->name != className) {
            fail(*r, "the root record is of class \"" + r->classInfo->name + "\", expected \"" + className + "\"");
        }
        return *r;
    }

    static const Value* member(const Object& o, const char* name) { return o.member(name); }

    // A missing member reads as 0, so a record without the field still loads. A member that is
    // present must have exactly this type: an Int64 is refused, not narrowed, and so is a null.
    static std::int32_t int32(const Object& o, const char* name) {
        const Value* v = member(o, name);
        if (!v) return 0;
        if (!v->isPrimitive(PrimitiveType::Int32)) fail(o, std::string("member ") + name + " is " + describe(*v) + ", expected an Int32");
        return v->asInt32();
    }
    static bool boolean(const Object& o, const char* name) {
        const Value* v = member(o, name);
        if (!v) return false;
        if (!v->isPrimitive(PrimitiveType::Boolean)) fail(o, std::string("member ") + name + " is " + describe(*v) + ", expected a Boolean");
        return v->asBool();
    }
    // Follows the same rule as int32: absent gives zero, while a Double or an Int32 in its place
    // is an error rather than a conversion.
    static float single(const Object& o, const char* name) {
        const Value* v = member(o, name);
        if (!v) return 0.0f;
        if (!v->isPrimitive(PrimitiveType::Single)) fail(o, std::string("member ") + name + " is " + describe(*v) + ", expected a Single");
        return v->asSingle();
    }
    // A member that holds an object (or null, or is missing).
    static const Object* object(const Object& o, const char* name, ObjectKind kind, const char* expected) {
        const Value* v = member(o, name);
        // Missing and null are treated alike. The callers turn this null pointer into an absent
        // list, map or array, which they keep apart from an empty one.
        if (!v || v->isNull()) return nullptr;
        if (v->kind != Value::Kind::Object || v->object->kind != kind) {
            fail(o, std::string("member ") + name + " is " + describe(*v) + ", expected " + expected);
        }
        return v->object;
    }
    // `what` names the value for a message: a text, or a function giving one.
    template <class What>
    static std::optional<std::string> string(const Value& v, const Object& owner, What&& what) {
        // A null string becomes no value and stays distinct from an empty text, so writing the
        // record again gives null again.
        if (v.isNull()) return std::nullopt;
        if (v.kind != Value::Kind::Object || v.object->kind != ObjectKind::String) {
            fail(owner, text(what) + " is " + describe(v) + ", expected a string");
        }
        return v.object->text;
    }
    static std::string text(const char* s) { return s; }
    // Lets a caller pass a function in place of a finished text, so the wording for a slot is put
    // together only when a check fails and not for each slot of a good file.
    template <class F>
    static std::string text(F&& f) {
        return f();
    }

    template <class T, class F>
    static std::optional<List<T>> list(const Object& owner, const char* name, F&& element) {
        // An absent list gives no value, whereas a list object with nothing in it gives an empty
        // List that still has its version.
        const Object* l = object(owner, name, ObjectKind::Class, "a list");
        if (!l) return std::nullopt;
        const Object* items = object(*l, "_items", ObjectKind::Array, "an array");
        const std::int32_t size = int32(*l, "_size");
        const std::int32_t version = int32(*l, "_version");
        // Tested before the casts to size_t below, where -1 would turn into a huge count.
        if (size < 0) fail(*l, "_size is " + std::to_string(size));
        // A list without an array is accepted only when it claims no items; it then has capacity
        // 0.
        if (!items) {
            if (size != 0) fail(*l, "_items is null while _size is " + std::to_string(size));
            return List<T>::restore({}, 0, version);
        }
        // The array may be longer than the list, its extra slots being spare capacity: a size of 3
        // in 4 slots is fine, a size of 5 in 4 is not.
        if (static_cast<std::size_t>(size) > items->values.size()) {
            fail(*l, "_size " + std::to_string(size) + " is more than the " + std::to_string(items->values.size()) +
                         " slots of _items");
        }
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(size));
        // Stops at _size, so whatever the spare slots hold is neither read nor checked.
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
            out.push_back(element(items->values[i], *items, i));
        }
        // The array's length becomes the capacity. Three items in 8 slots give capacity 8, and the
        // writer makes 8 slots again.
        return List<T>::restore(std::move(out), static_cast<std::int32_t>(items->values.size()), version);
    }

    template <class K, class V, class FK, class FV>
    static std::optional<Dictionary<K, V>> map(const Object& owner, const char* name, FK&& key, FV&& value) {
        const Object* m = object(owner, name, ObjectKind::Class, "a map");
        if (!m) return std::nullopt;
        // The version and hash size are kept as recorded rather than worked out anew, because both
        // are written back with the map.
        const std::int32_t version = int32(*m, "Version");
        const std::int32_t hashSize = int32(*m, "HashSize");
        if (hashSize < 0) fail(*m, "HashSize is " + std::to_string(hashSize));
        // A table without its pairs holds nothing; read it as empty rather than
        // lose the rest of the file.
        const Object* pairs = object(*m, "KeyValuePairs", ObjectKind::Array, "an array");
        std::vector<std::pair<K, V>> entries;
        if (pairs) {
            // Refuses a repeated key instead of letting one entry silently replace the other.
            std::unordered_set<K> seen;
            entries.reserve(pairs->values.size());
            for (std::size_t i = 0; i < pairs->values.size(); ++i) {
                const Value& p = pairs->values[i];
                auto slot = [i] { return "slot " + std::to_string(i) + " of KeyValuePairs"; };
                // A null slot fails here too: unlike a list, a map has no spare slots in its
                // array.
                if (p.kind != Value::Kind::Object || p.object->kind != ObjectKind::Class) {
                    fail(*pairs, slot() + " is " + describe(p) + ", expected a key/value pair");
                }
                const Object& pair = *p.object;
                const Value* k = pair.member("key");
                if (!k) fail(pair, "the pair in " + slot() + " has no member key");
                // The key is converted first, so the duplicate test compares game values. The set
                // receives a copy, which leaves the key free to be moved into the entries.
                K kv = key(*k, pair);
                if (!seen.insert(kv).second) fail(pair, "the key in " + slot() + " appears twice");
                // A missing value is handed on as null and the caller's function decides what that
                // means: a null weapon, no timestamp, or a view count of 0.
                const Value* v = pair.member("value");
                entries.emplace_back(std::move(kv), value(v ? *v : Value::null(), pair));
            }
        }
        // The entries are passed in file order. Order counts later, since sameMap compares entries
        // position by position.
        return Dictionary<K, V>::restore(hashSize, version, std::move(entries));
    }

    // A null slot stays a null pointer in the list, so the levels after it keep their index.
    std::shared_ptr<LevelsInfo> levelsInfo(const Value& v, const Object& owner, std::size_t slot) {
        if (v.isNull()) return nullptr;
        const Object* o = classObject(
            v, owner, [slot] { return "slot " + std::to_string(slot) + " of the levels list"; },
            SaveSerializer::kLevelsInfoClass);
        // The table slot is taken by reference and filled on first sight. If slots 2 and 5 of the
        // list name the same object, both get the same shared pointer and a change through one
        // shows in the other.
        auto& known = levels_[o->index];
        if (!known) {
            known = std::make_shared<LevelsInfo>();
            known->isFirstGame = boolean(*o, "isFirstGame");
            known->countStars = int32(*o, "countStars");
            known->headshots = int32(*o, "headshots");
            known->time = single(*o, "time");
        }
        return known;
    }

    std::shared_ptr<WeaponsInfo> weaponsInfo(const Value& v, const Object& owner) {
        if (v.isNull()) return nullptr;
        const Object* o = classObject(v, owner, "a weapons map value", SaveSerializer::kWeaponsInfoClass);
        // A weapon is remembered before its members are read. A failure halfway leaves an
        // incomplete entry, but the exception ends the Binder along with it.
        auto& known = weapons_[o->index];
        if (!known) {
            known = std::make_shared<WeaponsInfo>();
            known->buy = boolean(*o, "buy");
            known->selected = boolean(*o, "selected");
            // Null and empty are kept apart: a weapon without a module array gets a null pointer,
            // one with a zero-length array gets an empty vector.
            known->modules = modules(*o);
            known->eliteStatus = boolean(*o, "eliteStatus");
            known->locked = boolean(*o, "locked");
        }
        return known;
    }

private:
    template <class What>
    static const Object* classObject(const Value& v, const Object& owner, What&& what, const char* className) {
        // The order matters: the object pointer is valid only for an object value, and the class
        // information only for a class record. The name must match exactly, so another class with
        // the same members is refused.
        if (v.kind != Value::Kind::Object || v.object->kind != ObjectKind::Class ||
            v.object->classInfo->name != className) {
            fail(owner, text(what) + " is " + describe(v) + ", expected an object of class \"" + className + "\"");
        }
        return v.object;
    }

    std::shared_ptr<std::vector<bool>> modules(const Object& weapon) {
        const Object* a = object(weapon, "modules", ObjectKind::Array, "an array of Boolean");
        if (!a) return nullptr;
        // Arrays are remembered like weapons, so two weapons that name one array end up holding
        // one vector.
        auto& known = modules_[a->index];
        if (!known) {
            known = std::make_shared<std::vector<bool>>();
            known->reserve(a->values.size());
            for (std::size_t i = 0; i < a->values.size(); ++i) {
                const Value& b = a->values[i];
                // Checked slot by slot, so a single null or number among the flags rejects the
                // file and the message names its slot.
                if (!b.isPrimitive(PrimitiveType::Boolean)) {
                    fail(*a, "slot " + std::to_string(i) + " of modules is " + describe(b) + ", expected a Boolean");
                }
                known->push_back(b.asBool());
            }
        }
        return known;
    }

    // The same object read twice stays one object, as it was when written. By object index.
    std::vector<std::shared_ptr<LevelsInfo>> levels_;
    std::vector<std::shared_ptr<WeaponsInfo>> weapons_;
    std::vector<std::shared_ptr<std::vector<bool>>> modules_;
};

// One Binder serves the whole record, so sharing is recognised across everything in it. The
// lambdas that build levels and weapons capture it by reference for that reason, while the checks
// without memory are static.
SaveGameData bindSaveGameData(const Graph& g) {
    Binder b(g);
    const Object& r = b.root(g, SaveSerializer::kSaveGameDataClass);
    SaveGameData d;
    d.dataCurrentPassedLevel = Binder::int32(r, "dataCurrentPassedLevel");
    d.dataCoins = Binder::int32(r, "dataCoins");
    d.dataDetails = Binder::int32(r, "dataDetails");
    d.dataLevelVastyn = Binder::int32(r, "dataLevelVastyn");
    d.dataExperience = Binder::int32(r, "dataExperience");
    d.dataCountKill = Binder::int32(r, "dataCountKill");
    d.dataCountHeadshot = Binder::int32(r, "dataCountHeadshot");
    d.dataCountStandartMedKit = Binder::int32(r, "dataCountStandartMedKit");
    d.dataLevelsInfo = Binder::list<std::shared_ptr<LevelsInfo>>(
        r, "dataLevelsInfo",
        [&](const Value& v, const Object& items, std::size_t i) { return b.levelsInfo(v, items, i); });
    d.dataDictionaryWeapons = Binder::map<std::int32_t, std::shared_ptr<WeaponsInfo>>(
        r, "dataDictionaryWeapons",
        [](const Value& k, const Object& pair) {
            // A null key fails this test as well, since null is not a primitive.
            if (!k.isPrimitive(PrimitiveType::Int32)) fail(pair, "a weapons map key is " + describe(k) + ", expected an Int32");
            return k.asInt32();
        },
        [&](const Value& v, const Object& pair) { return b.weaponsInfo(v, pair); });
    // The bonus list may hold null names. They are kept as entries without a value, because
    // dropping them would change the count and the positions.
    d.dataListGameBonus = Binder::list<std::optional<std::string>>(
        r, "dataListGameBonus", [](const Value& v, const Object& items, std::size_t i) {
            return Binder::string(v, items, [i] { return "slot " + std::to_string(i) + " of the bonus list"; });
        });
    return d;
}

SaveDataSettings bindSaveDataSettings(const Graph& g) {
    Binder b(g);
    const Object& r = b.root(g, SaveSerializer::kSaveDataSettingsClass);
    SaveDataSettings d;
    // A missing member leaves the field at its own default, while a null one sets it to no value;
    // the volumes fall to 0 when missing.
    if (const Value* v = r.member("dataLanguage")) d.dataLanguage = Binder::string(*v, r, "member dataLanguage");
    d.dataVolumeGeneral = Binder::single(r, "dataVolumeGeneral");
    d.dataVolumeMusic = Binder::single(r, "dataVolumeMusic");
    return d;
}

// Stricter than an ordinary string member: a .NET dictionary cannot hold a null key, so one in the
// file is an error. Both advertisement maps use it.
std::string stringKey(const Value& k, const Object& pair) {
    auto s = Binder::string(k, pair, "a map key");
    if (!s) fail(pair, "a map key is null");
    return *s;
}

SaveDataViewAds bindSaveDataViewAds(const Graph& g) {
    Binder b(g);
    const Object& r = b.root(g, SaveSerializer::kSaveDataViewAdsClass);
    SaveDataViewAds d;
    // Timestamps are carried as text and not parsed here, so an odd one passes through and is
    // written back unchanged. A null one becomes an entry without a value.
    d.dataDictionaryLastSaveTime = Binder::map<std::string, std::optional<std::string>>(
        r, "dataDictionaryLastSaveTime", stringKey,
        [](const Value& v, const Object& pair) { return Binder::string(v, pair, "a timestamp"); });
    d.dataDictionaryCurrentView = Binder::map<std::string, std::int32_t>(
        r, "dataDictionaryCurrentView", stringKey, [](const Value& v, const Object& pair) {
            if (v.isNull()) return 0;  // a missing value member
            if (!v.isPrimitive(PrimitiveType::Int32)) fail(pair, "a view count is " + describe(v) + ", expected an Int32");
            return v.asInt32();
        });
    return d;
}

// The shared frame of every read: parse under a size limit, then bind. A parse error is reported
// at once, and the bind function runs only on a complete graph.
template <class R, class F>
SaveRead<R> readWith(std::span<const std::uint8_t> bytes, F&& bind) {
    SaveRead<R> out;
    eng::nrbf::ReaderLimits limits;
    limits.maxBytes = SaveSerializer::kMaxFileBytes;
    auto read = eng::nrbf::NrbfReader::read(bytes, limits);
    if (!read.ok()) {
        out.error = read.error.text();
        return out;
    }
    try {
        // Only a BindFailure becomes an error text. Other exceptions, such as bad_alloc, go on to
        // the caller.
        out.record.emplace(bind(*read.graph));
    } catch (const BindFailure& f) {
        // A failed bind leaves no record, so an error never comes with half-read data.
        out.record.reset();
        out.error = f.text;
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Writing: from the game's records to a record graph.

// Lists never record more slots than a reader accepts, whatever capacity they claim.
constexpr std::int32_t kMaxSlots = 1 << 16;

// The spare slots are limited but the items are not: 3 items with capacity 8 give 8 slots, a
// capacity of 100000 is cut to 65536, and 70000 items still give 70000, because the count wins.
template <class T>
std::int32_t writtenCapacity(const List<T>& l) {
    return std::max(l.count(), std::min(l.capacity(), kMaxSlots));
}

// The counterpart of Binder for writing. Its tables hold pointers to objects owned by the graph,
// so it relies on an object staying at its address while more are added, and it serves one file
// only.
class Builder {
public:
    Graph graph;

    const Object* string(const std::string& s) {
        // One lookup both finds and reserves the entry; the string object is made only if the
        // entry is new.
        auto [it, added] = strings_.try_emplace(s, nullptr);
        if (added) it->second = &graph.addString(s);
        return it->second;
    }
    Value optionalString(const std::optional<std::string>& s) { return s ? Value::of(string(*s)) : Value::null(); }

    const Object* comparer(const Info& info) {
        // One default comparer object per key type, shared by every map that uses it.
        auto& c = comparers_[info.get()];
        if (!c) c = &graph.addClass(info);
        return c;
    }

    template <class T, class F>
    Value list(const std::optional<List<T>>& l, const Info& info, ArrayShape shape, const MemberType& element, F&& item) {
        // Mirrors the reader: no list is written as null, an empty list as an object with size 0.
        if (!l) return Value::null();
        const std::int32_t capacity = writtenCapacity(*l);
        // Made as long as the written capacity, not the count. The loop fills the first count
        // slots and leaves the rest as they were created, as spare room.
        Object& items = graph.addArray(shape, element, static_cast<std::size_t>(capacity));
        for (std::int32_t i = 0; i < l->count(); ++i) items.values[static_cast<std::size_t>(i)] = item((*l)[i]);
        Object& o = graph.addClass(info);
        // In schema order: array, size, version. The size is the count, so 3 items of capacity 4
        // write 3 beside an array of four.
        o.values = {Value::of(&items), Value::int32(l->count()), Value::int32(l->version())};
        return Value::of(&o);
    }

    template <class K, class V, class FK, class FV>
    Value map(const std::optional<Dictionary<K, V>>& m, const Info& withTable, const Info& withoutTable,
              const Info& comparerInfo, const Info& pairInfo, const MemberType& pairElement, FK&& key, FV&& value) {
        if (!m) return Value::null();
        // Read once and used for the class, the HashSize member and the table test, so the three
        // cannot disagree.
        const std::int32_t hashSize = m->serializedHashSize();
        Object& o = graph.addClass(hashSize != 0 ? withTable : withoutTable);
        o.values[0] = Value::int32(m->version());
        o.values[1] = Value::of(comparer(comparerInfo));
        o.values[2] = Value::int32(hashSize);
        // The form for hash size 0 has three members, so there is no position 3 to fill.
        if (hashSize != 0) {
            Object& pairs = graph.addArray(ArrayShape::Binary, pairElement, static_cast<std::size_t>(m->count()));
            std::size_t i = 0;
            // The array has count() slots and the index moves once per visit, so forEach must
            // visit exactly that many entries. Its order becomes the order in the file.
            m->forEach([&](const K& k, const V& v) {
                Object& pair = graph.addClass(pairInfo);
                pair.values[0] = key(k);
                pair.values[1] = value(v);
                pairs.values[i++] = Value::of(&pair);
            });
            o.values[3] = Value::of(&pairs);
        }
        return Value::of(&o);
    }

    Value levelsInfo(const std::shared_ptr<LevelsInfo>& l) {
        if (!l) return Value::null();
        // Looked up by address, with levels, weapons and module arrays in one table; separate live
        // objects cannot have the same address. The first visit finds null and creates the object,
        // later ones reuse it.
        auto& o = shared_[l.get()];
        if (!o) {
            Object& c = graph.addClass(schema().levelsInfo);
            c.values = {Value::boolean(l->isFirstGame), Value::int32(l->countStars), Value::int32(l->headshots),
                        Value::single(l->time)};
            o = &c;
        }
        return Value::of(o);
    }

    Value weaponsInfo(const std::shared_ptr<WeaponsInfo>& w) {
        if (!w) return Value::null();
        // This reference stays in use while modules() below may add to the same table. That works
        // because an unordered_map keeps references to its elements valid even when it rehashes; a
        // container that moves its elements would break it.
        auto& o = shared_[w.get()];
        if (!o) {
            Object& c = graph.addClass(schema().weaponsInfo);
            c.values = {Value::boolean(w->buy), Value::boolean(w->selected), modules(w->modules),
                        Value::boolean(w->eliteStatus), Value::boolean(w->locked)};
            o = &c;
        }
        return Value::of(o);
    }

private:
    // Mirrors the reader again: a null pointer is written as null, an empty vector as an array of
    // length 0.
    Value modules(const std::shared_ptr<std::vector<bool>>& m) {
        if (!m) return Value::null();
        auto& o = shared_[m.get()];
        if (!o) {
            Object& a = graph.addArray(ArrayShape::SinglePrimitive, MemberType::ofPrimitive(PrimitiveType::Boolean), m->size());
            // Copied one by one, because vector<bool> packs its flags into bits and has no array
            // of bool to hand over.
            for (std::size_t i = 0; i < m->size(); ++i) a.values[i] = Value::boolean((*m)[i]);
            o = &a;
        }
        return Value::of(o);
    }

    // Equal texts are written once: the game's keys are one string object each.
    std::unordered_map<std::string, const Object*> strings_;
    std::unordered_map<const ClassInfo*, const Object*> comparers_;
    // Objects the game shares stay shared in the file.
    std::unordered_map<const void*, const Object*> shared_;
};

// ---------------------------------------------------------------------------------------
// Comparing.

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Compares contents, not addresses: two nulls match, and a null never matches an object. Whether
// objects are shared is not compared, though it does affect the file.
template <class T>
bool samePtr(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b, bool (*same)(const T&, const T&)) {
    if (!a || !b) return !a && !b;
    return same(*a, *b);
}

bool sameLevel(const LevelsInfo& a, const LevelsInfo& b) {
    return a.isFirstGame == b.isFirstGame && a.countStars == b.countStars && a.headshots == b.headshots &&
           sameBits(a.time, b.time);
}
bool sameModules(const std::vector<bool>& a, const std::vector<bool>& b) { return a == b; }
// The modules go through samePtr, so a weapon with no array differs from one with an empty array.
bool sameWeapon(const WeaponsInfo& a, const WeaponsInfo& b) {
    return a.buy == b.buy && a.selected == b.selected && samePtr(a.modules, b.modules, &sameModules) &&
           a.eliteStatus == b.eliteStatus && a.locked == b.locked;
}

template <class T, class F>
bool sameList(const std::optional<List<T>>& a, const std::optional<List<T>>& b, F&& same) {
    if (!a || !b) return !a && !b;
    // The capacity is compared as written: two short lists of capacity 70000 and 80000 match here,
    // since both are cut to 65536 slots. The versions must match too, so lists with equal items
    // but a different number of changes count as different.
    if (a->count() != b->count() || a->version() != b->version() || writtenCapacity(*a) != writtenCapacity(*b)) {
        return false;
    }
    for (std::int32_t i = 0; i < a->count(); ++i) {
        if (!same((*a)[i], (*b)[i])) return false;
    }
    return true;
}

template <class K, class V, class F>
bool sameMap(const std::optional<Dictionary<K, V>>& a, const std::optional<Dictionary<K, V>>& b, F&& same) {
    if (!a || !b) return !a && !b;
    if (a->serializedHashSize() != b->serializedHashSize() || a->version() != b->version()) return false;
    // A map without a table records no entries.
    if (a->serializedHashSize() == 0) return true;
    // Entries are compared in order, so the same pairs in another order count as different, just
    // as their files would be.
    const auto ea = a->entries();
    const auto eb = b->entries();
    if (ea.size() != eb.size()) return false;
    for (std::size_t i = 0; i < ea.size(); ++i) {
        if (!(ea[i].first == eb[i].first) || !same(ea[i].second, eb[i].second)) return false;
    }
    return true;
}

}  // namespace

SaveRead<SaveGameData> SaveSerializer::readSaveGameData(std::span<const std::uint8_t> bytes) {
    return readWith<SaveGameData>(bytes, bindSaveGameData);
}

SaveRead<SaveDataSettings> SaveSerializer::readSaveDataSettings(std::span<const std::uint8_t> bytes) {
    return readWith<SaveDataSettings>(bytes, bindSaveDataSettings);
}

SaveRead<SaveDataViewAds> SaveSerializer::readSaveDataViewAds(std::span<const std::uint8_t> bytes) {
    return readWith<SaveDataViewAds>(bytes, bindSaveDataViewAds);
}

SaveRead<SaveSerializer::AnyRecord> SaveSerializer::readAny(std::span<const std::uint8_t> bytes) {
    // The return type is spelled out because the branches return different record types, which a
    // lambda could not deduce.
    return readWith<AnyRecord>(bytes, [](const Graph& g) -> AnyRecord {
        const Object* r = g.root();
        // A root that is not a class skips the name tests and goes to bindSaveGameData, whose own
        // root check then reports it.
        if (r->kind == ObjectKind::Class) {
            const std::string& name = r->classInfo->name;
            if (name == kSaveDataSettingsClass) return bindSaveDataSettings(g);
            if (name == kSaveDataViewAdsClass) return bindSaveDataViewAds(g);
            if (name != kSaveGameDataClass) {
                fail(*r, "the root record is of class \"" + name + "\", which is none of the save records");
            }
        }
        return bindSaveGameData(g);
    });
}

// Fills the root by position, following the member order in schema(). The root is added and set
// before its contents, and the parts are then built from left to right.
std::vector<std::uint8_t> SaveSerializer::write(const SaveGameData& d) {
    const Schema& s = schema();
    Builder b;
    Object& root = b.graph.addClass(s.saveGameData);
    b.graph.setRoot(&root);
    root.values[0] = Value::int32(d.dataCurrentPassedLevel);
    root.values[1] = Value::int32(d.dataCoins);
    root.values[2] = Value::int32(d.dataDetails);
    root.values[3] = Value::int32(d.dataLevelVastyn);
    root.values[4] = Value::int32(d.dataExperience);
    root.values[5] = Value::int32(d.dataCountKill);
    root.values[6] = Value::int32(d.dataCountHeadshot);
    root.values[7] = Value::int32(d.dataCountStandartMedKit);
    // Class elements use the general array shape with an element type; the bonus list below uses
    // the array shape for strings.
    root.values[8] = b.list(d.dataLevelsInfo, s.levelsList, ArrayShape::Binary, s.levelsElement,
                            [&](const std::shared_ptr<LevelsInfo>& l) { return b.levelsInfo(l); });
    root.values[9] = b.map(d.dataDictionaryWeapons, s.weaponsMap, s.weaponsMapNoTable, s.intComparer, s.weaponsPair,
                           s.weaponsPairElement, [](std::int32_t k) { return Value::int32(k); },
                           [&](const std::shared_ptr<WeaponsInfo>& w) { return b.weaponsInfo(w); });
    root.values[10] = b.list(d.dataListGameBonus, s.bonusList, ArrayShape::SingleString, MemberType::ofString(),
                             [&](const std::optional<std::string>& n) { return b.optionalString(n); });
    return eng::nrbf::NrbfWriter::write(b.graph);
}

std::vector<std::uint8_t> SaveSerializer::write(const SaveDataSettings& d) {
    Builder b;
    Object& root = b.graph.addClass(schema().saveDataSettings);
    b.graph.setRoot(&root);
    // Assigned as a whole, so there must be exactly as many values as the schema has members:
    // language, general volume, music volume.
    root.values = {b.optionalString(d.dataLanguage), Value::single(d.dataVolumeGeneral), Value::single(d.dataVolumeMusic)};
    return eng::nrbf::NrbfWriter::write(b.graph);
}

std::vector<std::uint8_t> SaveSerializer::write(const SaveDataViewAds& d) {
    const Schema& s = schema();
    Builder b;
    Object& root = b.graph.addClass(s.saveDataViewAds);
    b.graph.setRoot(&root);
    // Keys go through the shared string table, so a placement name used in both maps is one string
    // object in the file.
    auto key = [&](const std::string& k) { return Value::of(b.string(k)); };
    root.values[0] = b.map(d.dataDictionaryLastSaveTime, s.lastSaveTimeMap, s.lastSaveTimeMapNoTable, s.stringComparer,
                           s.lastSaveTimePair, s.lastSaveTimePairElement, key,
                           [&](const std::optional<std::string>& v) { return b.optionalString(v); });
    root.values[1] = b.map(d.dataDictionaryCurrentView, s.currentViewMap, s.currentViewMapNoTable, s.stringComparer,
                           s.currentViewPair, s.currentViewPairElement, key,
                           [](std::int32_t v) { return Value::int32(v); });
    return eng::nrbf::NrbfWriter::write(b.graph);
}

// Takes the written form as the measure, versions and capacities included, so records that look
// alike in play can still differ here.
bool SaveSerializer::sameValues(const SaveGameData& a, const SaveGameData& b) {
    return a.dataCurrentPassedLevel == b.dataCurrentPassedLevel && a.dataCoins == b.dataCoins &&
           a.dataDetails == b.dataDetails && a.dataLevelVastyn == b.dataLevelVastyn &&
           a.dataExperience == b.dataExperience && a.dataCountKill == b.dataCountKill &&
           a.dataCountHeadshot == b.dataCountHeadshot && a.dataCountStandartMedKit == b.dataCountStandartMedKit &&
           sameList(a.dataLevelsInfo, b.dataLevelsInfo,
                    [](const auto& x, const auto& y) { return samePtr(x, y, &sameLevel); }) &&
           sameMap(a.dataDictionaryWeapons, b.dataDictionaryWeapons,
                   [](const auto& x, const auto& y) { return samePtr(x, y, &sameWeapon); }) &&
           sameList(a.dataListGameBonus, b.dataListGameBonus, [](const auto& x, const auto& y) { return x == y; });
}

// No language and an empty language are different values; the volumes are compared by their bits.
bool SaveSerializer::sameValues(const SaveDataSettings& a, const SaveDataSettings& b) {
    return a.dataLanguage == b.dataLanguage && sameBits(a.dataVolumeGeneral, b.dataVolumeGeneral) &&
           sameBits(a.dataVolumeMusic, b.dataVolumeMusic);
}

bool SaveSerializer::sameValues(const SaveDataViewAds& a, const SaveDataViewAds& b) {
    // One generic comparison serves both maps, optional texts in the first and whole numbers in
    // the second.
    auto eq = [](const auto& x, const auto& y) { return x == y; };
    return sameMap(a.dataDictionaryLastSaveTime, b.dataDictionaryLastSaveTime, eq) &&
           sameMap(a.dataDictionaryCurrentView, b.dataDictionaryCurrentView, eq);
}

}  // namespace vastyn
