/*
 * Converts the game's three save records to JSON and back. Besides the contents it carries each
 * list's capacity, each dictionary's hash size and their version counters, so the containers can
 * be restored with the same bookkeeping. On the way out, the record's type selects a toJson
 * overload; on the way in, the file name selects the reader and the "class" entry must agree with
 * it. Reading is strict: unknown or missing keys, wrong types and numbers out of range throw
 * SaveJson::Error with the path of the value. The writers and readers must name the same keys.
 */
#include "SaveJson.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <system_error>
#include <unordered_set>

namespace vastyn {
namespace {

using Json = SaveJson::Json;
using SaveGameData = GameData::SaveGameData;
using SaveDataSettings = GameData::SaveDataSettings;
using SaveDataViewAds = GameData::SaveDataViewAds;

// Lists hold no more slots than the game's reader accepts.
constexpr std::int64_t kMaxCapacity = 1 << 16;

// --- to JSON -------------------------------------------------------------------------------

template <class T, class F>
Json list(const std::optional<List<T>>& l, F&& item) {
    // An absent list becomes null, which keeps it apart from a present list with no items; that
    // one still has a capacity and a version.
    if (!l) return nullptr;
    Json items = Json::array();
    for (const auto& i : *l) items.push_back(item(i));
    return Json{
        {"capacity", l->capacity()}, {"version", l->version()}, {"items", std::move(items)}};
}

// Entries are written as an array of [key, value] pairs, because keys may be integers, which a
// JSON object cannot have. The pairs keep the order in which forEach visits them.
template <class K, class V, class F>
Json map(const std::optional<Dictionary<K, V>>& m, F&& value) {
    if (!m) return nullptr;
    Json entries = Json::array();
    m->forEach([&](const K& k, const V& v) { entries.push_back(Json::array({k, value(v)})); });
    return Json{
        {"hashSize", m->hashSize()}, {"version", m->version()}, {"entries", std::move(entries)}};
}

// An absent string becomes null and optionalString turns it back.
Json stringJson(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

// The keys set here must match the list in gameDataFrom. A field added on one side only makes this
// function's own output fail to read, as an unknown or a missing key.
Json toJson(const SaveGameData& d) {
    Json v;
    v["dataCurrentPassedLevel"] = d.dataCurrentPassedLevel;
    v["dataCoins"] = d.dataCoins;
    v["dataDetails"] = d.dataDetails;
    v["dataLevelVastyn"] = d.dataLevelVastyn;
    v["dataExperience"] = d.dataExperience;
    v["dataCountKill"] = d.dataCountKill;
    v["dataCountHeadshot"] = d.dataCountHeadshot;
    v["dataCountStandartMedKit"] = d.dataCountStandartMedKit;
    v["dataLevelsInfo"] =
        list(d.dataLevelsInfo, [](const std::shared_ptr<GameData::LevelsInfo>& l) -> Json {
            // An empty slot stays in the list as null, so the levels after it keep their
            // positions.
            if (!l) return nullptr;
            return Json{{"isFirstGame", l->isFirstGame},
                        {"countStars", l->countStars},
                        {"headshots", l->headshots},
                        {"time", SaveJson::single(l->time)}};
        });
    v["dataDictionaryWeapons"] =
        map(d.dataDictionaryWeapons, [](const std::shared_ptr<GameData::WeaponsInfo>& w) -> Json {
            if (!w) return nullptr;
            // Stays null when the weapon has no module list at all; an existing list without
            // elements becomes an empty array.
            Json modules = nullptr;
            if (w->modules) {
                modules = Json::array();
                // Taking each element as a plain bool matters, since vector<bool> hands out proxy
                // objects instead of real ones.
                for (bool b : *w->modules) modules.push_back(b);
            }
            return Json{{"buy", w->buy},
                        {"selected", w->selected},
                        {"modules", std::move(modules)},
                        {"eliteStatus", w->eliteStatus},
                        {"locked", w->locked}};
        });
    v["dataListGameBonus"] = list(d.dataListGameBonus, stringJson);
    return Json{{"class", SaveSerializer::kSaveGameDataClass}, {"value", std::move(v)}};
}

Json toJson(const SaveDataSettings& d) {
    Json v;
    v["dataLanguage"] = stringJson(d.dataLanguage);
    v["dataVolumeGeneral"] = SaveJson::single(d.dataVolumeGeneral);
    v["dataVolumeMusic"] = SaveJson::single(d.dataVolumeMusic);
    return Json{{"class", SaveSerializer::kSaveDataSettingsClass}, {"value", std::move(v)}};
}

Json toJson(const SaveDataViewAds& d) {
    Json v;
    // The times are optional strings, so a key can be present with a null value.
    v["dataDictionaryLastSaveTime"] = map(d.dataDictionaryLastSaveTime, stringJson);
    v["dataDictionaryCurrentView"] =
        map(d.dataDictionaryCurrentView, [](std::int32_t n) { return Json(n); });
    return Json{{"class", SaveSerializer::kSaveDataViewAdsClass}, {"value", std::move(v)}};
}

// --- from JSON -----------------------------------------------------------------------------

[[noreturn]] void bad(const std::string& path, const std::string& what) {
    // As this function never returns, callers can carry on after a check as though it held, with
    // no else branch.
    throw SaveJson::Error(path + ": " + what);
}

// The object's keys must be exactly `keys`.
void keysOf(const Json& j, const std::string& path, std::initializer_list<const char*> keys) {
    // Tested first, since the key checks below need an object.
    if (!j.is_object()) bad(path, "expected an object");
    std::set<std::string> wanted(keys.begin(), keys.end());
    // Extra keys are reported before missing ones. If "dataCoins" is misspelt as "dataCoin", the
    // error names the misspelt key rather than the absent one.
    for (const auto& [k, v] : j.items()) {
        if (wanted.count(k) == 0) bad(path + "." + k, "unknown key");
    }
    for (const auto& k : wanted) {
        if (!j.contains(k)) bad(path + "." + k, "missing");
    }
}

// Accepts integers only; 3.0 is a floating-point value in JSON and is refused.
std::int32_t int32(const Json& j, const std::string& path) {
    if (!j.is_number_integer()) bad(path, "expected a whole number");
    // Large unsigned values need their own comparison. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            bad(path, "out of the Int32 range");
        }
        return static_cast<std::int32_t>(j.get<std::uint64_t>());
    }
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        bad(path, "out of the Int32 range");
    }
    return static_cast<std::int32_t>(v);
}

// Takes only true and false; 0 and 1 are not converted.
bool boolean(const Json& j, const std::string& path) {
    if (!j.is_boolean()) bad(path, "expected true or false");
    return j.get<bool>();
}

// The reverse of SaveJson::single: it takes the three special words as well as numbers, whole or
// not.
float single(const Json& j, const std::string& path) {
    if (j.is_string()) {
        const auto s = j.get<std::string>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        bad(path, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
    }
    if (!j.is_number()) bad(path, "expected a number");
    const double d = j.get<double>();
    // The decimal rounds to a float directly: read as a double first, the shortest
    // text of the largest float (3.4028235e+38) lies just past it. The double's
    // shortest text is the decimal as written.
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double.
    const auto text = std::to_chars(buf, buf + sizeof buf, d);
    float f = 0;
    // The same error covers values too large and too small, and f is left untouched, so the size
    // of d decides. 1e39 is refused, while 1e-60 goes through the cast and becomes zero with its
    // sign kept.
    if (std::from_chars(buf, text.ptr, f).ec == std::errc::result_out_of_range) {
        if (std::fabs(d) > 1) bad(path, "out of the Single range (it rounds to infinity)");
        f = static_cast<float>(d);  // below the smallest float: it rounds to zero
    }
    return f;
}

std::optional<std::string> optionalString(const Json& j, const std::string& path) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) bad(path, "expected a string or null");
    return j.get<std::string>();
}

// The item reader receives the element together with its path, so an error deep inside can be
// traced, as in files.GameData.dat.value.dataLevelsInfo.items[2].time.
template <class T, class F>
std::optional<List<T>> list(const Json& j, const std::string& path, F&& item) {
    if (j.is_null()) return std::nullopt;
    keysOf(j, path, {"capacity", "version", "items"});
    const auto& items = j.at("items");
    if (!items.is_array()) bad(path + ".items", "expected an array");
    const std::int32_t capacity = int32(j.at("capacity"), path + ".capacity");
    // The count is made signed, so a negative capacity also fails, even for an empty list. Three
    // items with capacity 4 pass; with capacity 2 they do not.
    if (capacity < static_cast<std::int64_t>(items.size()) || capacity > kMaxCapacity) {
        bad(path + ".capacity",
            "must be at least the number of items and at most " + std::to_string(kMaxCapacity));
    }
    std::vector<T> out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(item(items[i], path + ".items[" + std::to_string(i) + "]"));
    // The capacity is handed over separately because the vector built here knows only its items.
    return List<T>::restore(std::move(out), capacity, int32(j.at("version"), path + ".version"));
}

// The key and value readers are passed in, so one function serves both integer and string keys.
// Each reader takes the JSON value and its path.
template <class K, class V, class FK, class FV>
std::optional<Dictionary<K, V>> map(const Json& j, const std::string& path, FK&& key, FV&& value) {
    if (j.is_null()) return std::nullopt;
    keysOf(j, path, {"hashSize", "version", "entries"});
    const std::int32_t hashSize = int32(j.at("hashSize"), path + ".hashSize");
    // Zero is allowed; only negative sizes are refused here.
    if (hashSize < 0) bad(path + ".hashSize", "must not be negative");
    const auto& entries = j.at("entries");
    if (!entries.is_array()) bad(path + ".entries", "expected an array");
    std::vector<std::pair<K, V>> out;
    std::unordered_set<K> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string at = path + ".entries[" + std::to_string(i) + "]";
        const auto& e = entries[i];
        if (!e.is_array() || e.size() != 2) bad(at, "expected [key, value]");
        K k = key(e[0], at + "[0]");
        // The set takes a copy of the key, which leaves k intact to be moved into the entry on the
        // next line. A repeated key is an error and does not overwrite the earlier value.
        if (!seen.insert(k).second) bad(at + "[0]", "the key appears twice");
        out.emplace_back(std::move(k), value(e[1], at + "[1]"));
    }
    // The entries are passed on in file order, with the hash size given alongside rather than
    // worked out from their number.
    return Dictionary<K, V>::restore(hashSize, int32(j.at("version"), path + ".version"),
                                     std::move(out));
}

// For dictionary keys, which unlike optionalString's values may not be null.
std::string stringKey(const Json& j, const std::string& path) {
    if (!j.is_string()) bad(path, "expected a string");
    return j.get<std::string>();
}

SaveGameData gameDataFrom(const Json& v, const std::string& path) {
    // Once this has passed, each v.at below finds its key, so what can still go wrong is the
    // value, and that is reported with its path.
    keysOf(v, path,
           {"dataCurrentPassedLevel", "dataCoins", "dataDetails", "dataLevelVastyn",
            "dataExperience", "dataCountKill", "dataCountHeadshot", "dataCountStandartMedKit",
            "dataLevelsInfo", "dataDictionaryWeapons", "dataListGameBonus"});
    SaveGameData d;
    auto at = [&](const char* k) { return path + "." + k; };
    d.dataCurrentPassedLevel = int32(v.at("dataCurrentPassedLevel"), at("dataCurrentPassedLevel"));
    d.dataCoins = int32(v.at("dataCoins"), at("dataCoins"));
    d.dataDetails = int32(v.at("dataDetails"), at("dataDetails"));
    d.dataLevelVastyn = int32(v.at("dataLevelVastyn"), at("dataLevelVastyn"));
    d.dataExperience = int32(v.at("dataExperience"), at("dataExperience"));
    d.dataCountKill = int32(v.at("dataCountKill"), at("dataCountKill"));
    d.dataCountHeadshot = int32(v.at("dataCountHeadshot"), at("dataCountHeadshot"));
    d.dataCountStandartMedKit =
        int32(v.at("dataCountStandartMedKit"), at("dataCountStandartMedKit"));
    // null entries come back as null pointers and still take up a slot, matching what toJson
    // writes.
    d.dataLevelsInfo = list<std::shared_ptr<GameData::LevelsInfo>>(
        v.at("dataLevelsInfo"), at("dataLevelsInfo"),
        [](const Json& j, const std::string& p) -> std::shared_ptr<GameData::LevelsInfo> {
            if (j.is_null()) return nullptr;
            keysOf(j, p, {"isFirstGame", "countStars", "headshots", "time"});
            auto l = std::make_shared<GameData::LevelsInfo>();
            l->isFirstGame = boolean(j.at("isFirstGame"), p + ".isFirstGame");
            l->countStars = int32(j.at("countStars"), p + ".countStars");
            l->headshots = int32(j.at("headshots"), p + ".headshots");
            l->time = single(j.at("time"), p + ".time");
            return l;
        });
    // int32 serves directly as the key reader, as it already takes a value and a path.
    d.dataDictionaryWeapons = map<std::int32_t, std::shared_ptr<GameData::WeaponsInfo>>(
        v.at("dataDictionaryWeapons"), at("dataDictionaryWeapons"), int32,
        [](const Json& j, const std::string& p) -> std::shared_ptr<GameData::WeaponsInfo> {
            if (j.is_null()) return nullptr;
            keysOf(j, p, {"buy", "selected", "modules", "eliteStatus", "locked"});
            auto w = std::make_shared<GameData::WeaponsInfo>();
            w->buy = boolean(j.at("buy"), p + ".buy");
            w->selected = boolean(j.at("selected"), p + ".selected");
            const auto& m = j.at("modules");
            // With null the pointer stays unset; an empty array creates an empty vector, so the
            // two cases survive a round trip.
            if (!m.is_null()) {
                // The length is held to the same limit of 65536 as a list's capacity.
                if (!m.is_array() || m.size() > kMaxCapacity)
                    bad(p + ".modules", "expected an array of true and false");
                w->modules = std::make_shared<std::vector<bool>>();
                for (std::size_t i = 0; i < m.size(); ++i) {
                    w->modules->push_back(boolean(m[i], p + ".modules[" + std::to_string(i) + "]"));
                }
            }
            w->eliteStatus = boolean(j.at("eliteStatus"), p + ".eliteStatus");
            w->locked = boolean(j.at("locked"), p + ".locked");
            return w;
        });
    d.dataListGameBonus = list<std::optional<std::string>>(
        v.at("dataListGameBonus"), at("dataListGameBonus"),
        [](const Json& j, const std::string& p) { return optionalString(j, p); });
    return d;
}

// The language may be null, while both volumes must be present and may be any float, including the
// special words.
SaveDataSettings settingsFrom(const Json& v, const std::string& path) {
    keysOf(v, path, {"dataLanguage", "dataVolumeGeneral", "dataVolumeMusic"});
    SaveDataSettings d;
    d.dataLanguage = optionalString(v.at("dataLanguage"), path + ".dataLanguage");
    d.dataVolumeGeneral = single(v.at("dataVolumeGeneral"), path + ".dataVolumeGeneral");
    d.dataVolumeMusic = single(v.at("dataVolumeMusic"), path + ".dataVolumeMusic");
    return d;
}

// Both dictionaries have string keys. The first allows null values; the second needs an Int32 for
// every key.
SaveDataViewAds viewAdsFrom(const Json& v, const std::string& path) {
    keysOf(v, path, {"dataDictionaryLastSaveTime", "dataDictionaryCurrentView"});
    SaveDataViewAds d;
    d.dataDictionaryLastSaveTime = map<std::string, std::optional<std::string>>(
        v.at("dataDictionaryLastSaveTime"), path + ".dataDictionaryLastSaveTime", stringKey,
        optionalString);
    d.dataDictionaryCurrentView = map<std::string, std::int32_t>(
        v.at("dataDictionaryCurrentView"), path + ".dataDictionaryCurrentView", stringKey, int32);
    return d;
}

}  // namespace

Json SaveJson::single(float v) {
    // JSON has no literals for these values, so they travel as strings that the reader recognises.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Gives the shortest text that identifies the float. For 0.1f that is 0.1, whereas widening
    // the float directly would print as 0.10000000149011612. The buffer is ample for it and for
    // the terminator that strtod needs.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    // The shortest text of the float, carried as the double it reads as, so the
    // JSON printer shows that same text.
    const double d = std::strtod(buf, nullptr);
    // Whole values below 2^53 are stored as integers, so 30 prints as 30 and not 30.0. Negative
    // zero is kept as a double, because an integer would lose its sign.
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0.0 && std::signbit(d))) {
        return static_cast<std::int64_t>(d);
    }
    return d;
}

// visit picks the overload for the record held. The vastyn:: prefix is needed, as this member's
// own name would otherwise hide the free functions.
Json SaveJson::toJson(const SaveSerializer::AnyRecord& record) {
    return std::visit([](const auto& r) { return vastyn::toJson(r); }, record);
}

// A class that matches none of the three gives an empty string rather than an error, so the caller
// has to check for it.
std::string SaveJson::fileOfClass(const std::string& className) {
    if (className == SaveSerializer::kSaveGameDataClass) return GameData::kGameDataFile;
    if (className == SaveSerializer::kSaveDataSettingsClass) return GameData::kSettingsFile;
    if (className == SaveSerializer::kSaveDataViewAdsClass) return GameData::kViewAdsFile;
    return {};
}

// Compares the bare name exactly, so a name with a folder in front or in different case does not
// match.
bool SaveJson::isSaveFile(const std::string& fileName) {
    return fileName == GameData::kGameDataFile || fileName == GameData::kSettingsFile ||
           fileName == GameData::kViewAdsFile;
}

// The file name decides which record is read; "class" is a cross-check and does not choose the
// reader.
SaveSerializer::AnyRecord SaveJson::fromJson(const std::string& fileName, const Json& entry) {
    const std::string path = "files." + fileName;
    keysOf(entry, path, {"class", "value"});
    const std::string expected =
        fileName == GameData::kGameDataFile   ? SaveSerializer::kSaveGameDataClass
        : fileName == GameData::kSettingsFile ? SaveSerializer::kSaveDataSettingsClass
        : fileName == GameData::kViewAdsFile  ? SaveSerializer::kSaveDataViewAdsClass
                                              : "";
    // Runs after the key check, so a malformed entry under an unknown name is reported for its
    // shape first.
    if (expected.empty())
        bad(path,
            "not a save file (expected GameData.dat, MySaveDataSettings.dat or MySaveViewAds.dat)");
    // Compares the JSON value itself, so a class that is a number or null simply differs and gets
    // the same error.
    if (entry.at("class") != expected) bad(path + ".class", "expected \"" + expected + "\"");
    const auto& v = entry.at("value");
    if (fileName == GameData::kGameDataFile) return gameDataFrom(v, path + ".value");
    if (fileName == GameData::kSettingsFile) return settingsFrom(v, path + ".value");
    // Only the view-ads file can remain here, as unknown names have already thrown.
    return viewAdsFrom(v, path + ".value");
}

}  // namespace vastyn
