/*
 * Keeps the player's progress, settings and ad-view counters in static members and moves them to
 * and from three save files through one shared asynchronous storage. A load parses a file into a
 * record, repairs it and copies it into the members; when the file is missing, or damaged with
 * nothing sound in memory yet, defaults are set and saved at once. A save builds a record from the
 * members, serializes it and hands over the bytes. Each file has its own `FileState`, so trouble
 * with one does not hold up the others. Loading comes first: a save before it would write the
 * members' initial zeros and empty containers.
 */
#include "core/GameData.hpp"

#include <algorithm>
#include <cmath>

#include "core/SaveSerializer.hpp"
#include "platform/core/Log.hpp"

namespace vastyn {

// These are the values before any load, not those of a new game, which starts at level 1, or of
// default settings, which have a language and full volumes.
int GameData::nextLevel = 0;
int GameData::countCoins = 0;
int GameData::countDetails = 0;
int GameData::levelVastyn = 0;
int GameData::experience = 0;
int GameData::countKill = 0;
int GameData::countHeadshot = 0;
GameData::LevelsList GameData::levelsInfo;
GameData::WeaponsMap GameData::dictionaryWeapons;
List<std::string> GameData::listGameBonus;
int GameData::countStandartMedKit = 0;
std::string GameData::language;
float GameData::volumeGeneral = 0.0f;
float GameData::volumeMusic = 0.0f;
Dictionary<std::string, std::string> GameData::dictionaryLastSaveTime;
Dictionary<std::string, int> GameData::dictionaryCurrentView;

namespace {

// What the process knows about one save file.
struct FileState {
    bool inMemory = false;      // the members hold a sound state of this file (read or new)
    bool asidePending = false;  // a damaged file is still in place and must not be overwritten
    bool asideReported = false;  // and the player has been told it is not written
};

struct Files {
    std::unique_ptr<eng::AsyncStorage> storage;
    FileState progress, settings, viewAds;
    bool cannotSave = false;  // told the player that saves fail, and none has worked since
};

// The state is built on first call, so it does not depend on the order in which other static
// objects are initialised.
Files& files() {
    static Files f;
    return f;
}

// The writer reports from its own thread; the log hears of it from here. A
// full disk or a read-only directory fails every save, so the player is told
// once, when saving stops working, and once more when it works again; the
// game goes on with its state in memory meanwhile (reads see it), and each
// later save or flush tries the disk again.
void reportFailures(eng::AsyncStorage& s) {
    Files& f = files();
    const std::vector<std::string> lines = s.takeFailures();
    if (!lines.empty() && !f.cannotSave) {
        f.cannotSave = true;
        eng::Log::line("Progress cannot be saved (" + lines.front() +
                       "); the game goes on and keeps trying");
    } else if (f.cannotSave && lines.empty() && !s.failing()) {
        // No new failure lines is not enough to announce recovery, since an earlier call may
        // already have taken them; the storage must also say it is no longer failing.
        f.cannotSave = false;
        eng::Log::line("Progress is saved again in " + s.dir().string());
    }
}

// Missing and Damaged both lead to defaults, but only a damaged file has to be moved out of the
// way first.
enum class Outcome { Read, Missing, Damaged };

// The result of one load. `record` is filled only for Read and `error` only for Damaged; a fresh
// value means Missing.
template <class R>
struct Loaded {
    Outcome outcome = Outcome::Missing;
    std::optional<R> record;
    std::string error;
};

// Reads and parses one file without touching the members. Bytes that cannot be read and bytes the
// parser refuses both count as Damaged, so either way the caller keeps the file from being
// overwritten by defaults.
template <class R, class F>
Loaded<R> load(const char* name, F&& read) {
    Loaded<R> l;
    eng::AsyncStorage& s = GameData::storage();
    if (!s.exists(name)) return l;
    auto bytes = s.readAll(name, SaveSerializer::kMaxFileBytes);
    if (!bytes.ok()) {
        l.outcome = Outcome::Damaged;
        l.error = bytes.error;
        return l;
    }
    auto r = read(bytes.bytes);
    if (!r.ok()) {
        l.outcome = Outcome::Damaged;
        l.error = r.error;
        return l;
    }
    l.outcome = Outcome::Read;
    l.record = std::move(r.record);
    return l;
}

// A file that is there but cannot be read may still hold progress worth
// recovering, so it is never overwritten: it moves aside (the latest damaged
// copy kept) before defaults take its place. Returns whether to go on and
// create the defaults; false keeps the sound state already in memory.
bool setAside(const char* name, const std::string& error, FileState& state, const char* instead) {
    const std::string file = name;
    // Whole paths, so a player can find the file and its damaged copy.
    const std::string path = GameData::storage().pathOf(file).string();
    if (state.inMemory) {
        eng::Log::line(path + " cannot be read (" + error + "); keeping the state in memory and writing nothing");
        return false;
    }
    const std::string aside = file + ".corrupt";
    auto moved = GameData::storage().moveAside(file, aside);
    if (moved.ok()) {
        eng::Log::line(path + " is damaged (" + error + "); moved it aside to " +
                       GameData::storage().pathOf(aside).string() + " and " + instead);
    } else {
        // The caller still goes on to defaults, and the flag makes each later `save` retry the
        // move before it writes anything.
        state.asidePending = true;
        eng::Log::line(path + " is damaged (" + error + ") and cannot be moved aside (" + moved.error + "); " +
                       instead + " without writing over it");
    }
    return true;
}

// Hands finished bytes to the storage, unless a damaged file still holds the name. In that case
// the move is tried again first: success clears both flags and the write goes ahead, while failure
// drops this save and is logged only the first time. Failures of earlier writes are reported at
// the start, because the write queued at the end has no known result yet.
void save(const char* name, std::vector<std::uint8_t> bytes, FileState& state) {
    eng::AsyncStorage& s = GameData::storage();
    reportFailures(s);
    if (state.asidePending) {
        const std::string aside = std::string(name) + ".corrupt";
        auto moved = s.moveAside(name, aside);
        if (!moved.ok()) {
            if (!state.asideReported)
                eng::Log::line(std::string("not writing ") + name +
                               ": the damaged file is still in its place (" + moved.error + ")");
            state.asideReported = true;
            return;
        }
        state.asidePending = false;
        state.asideReported = false;
    }
    s.write(name, std::move(bytes));
}

// A failed removal is only logged, so a leftover file does not stop the caller.
void deleteIfPresent(const char* name) {
    eng::AsyncStorage& s = GameData::storage();
    if (!s.exists(name)) return;
    auto removed = s.remove(name);
    if (!removed.ok()) eng::Log::line(removed.error);
}

// Unwraps a list and closes the gaps: [a, null, b] becomes [a, b], so b moves from index 2 to 1.
// Use it only where positions carry no meaning. Capacity and version are passed on from the source
// list instead of starting again as in a new one.
template <class T>
List<T> withoutNulls(const List<std::optional<T>>& l) {
    std::vector<T> items;
    items.reserve(static_cast<std::size_t>(l.count()));
    for (const auto& i : l) {
        if (i) items.push_back(*i);
    }
    return List<T>::restore(std::move(items), l.capacity(), l.version());
}

// A key whose value is null is dropped together with it. Hash size and version are carried over as
// for the list.
template <class K, class V>
Dictionary<K, V> withoutNulls(const Dictionary<K, std::optional<V>>& d) {
    std::vector<std::pair<K, V>> entries;
    d.forEach([&](const K& k, const std::optional<V>& v) {
        if (v) entries.emplace_back(k, *v);
    });
    return Dictionary<K, V>::restore(d.hashSize(), d.version(), std::move(entries));
}

// The records allow null entries where the members hold plain values. This wraps each value for a
// record and adds no nulls of its own.
template <class T>
List<std::optional<T>> withNulls(const List<T>& l) {
    std::vector<std::optional<T>> items(l.begin(), l.end());
    return List<std::optional<T>>::restore(std::move(items), l.capacity(), l.version());
}

template <class K, class V>
Dictionary<K, std::optional<V>> withNulls(const Dictionary<K, V>& d) {
    std::vector<std::pair<K, std::optional<V>>> entries;
    d.forEach([&](const K& k, const V& v) { entries.emplace_back(k, v); });
    return Dictionary<K, std::optional<V>>::restore(d.hashSize(), d.version(), std::move(entries));
}

// NaN needs its own test because it compares false with both bounds and would pass through the
// clamp. Examples: 1.7 gives 1, -0.2 gives 0 and NaN gives 1.
float volume(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// --- storage -------------------------------------------------------------------------------

void GameData::useStorage(eng::Storage storage) {
    auto& f = files();
    // The old storage is flushed and its failures reported before it is replaced, since both are
    // lost with it. The per-file states carry over to the new storage; `resetState` is what clears
    // them.
    if (f.storage) {
        f.storage->flush();
        reportFailures(*f.storage);
    }
    f.storage = std::make_unique<eng::AsyncStorage>(std::move(storage));
}

// Opens the storage on first use and then keeps it. A fallback to the current directory therefore
// lasts until `useStorage` or `resetState` replaces it.
eng::AsyncStorage& GameData::storage() {
    auto& f = files();
    if (!f.storage) {
        auto opened = eng::Storage::open();
        if (opened.storage) {
            f.storage = std::make_unique<eng::AsyncStorage>(std::move(*opened.storage));
        } else {
            eng::Log::line(opened.error + "; keeping the save files in the current directory");
            f.storage = std::make_unique<eng::AsyncStorage>(eng::Storage("."));
        }
    }
    return *f.storage;
}

void GameData::flushSaves() {
    auto& f = files();
    // With no storage yet there is nothing queued, and flushing must not open one.
    if (!f.storage) return;
    f.storage->flush();
    reportFailures(*f.storage);
}

// This changes only when failures are reported, which happens on a save, a flush or a change of
// storage, or when `resetState` clears everything. Between those it shows the last known state.
bool GameData::savesFailing() {
    return files().cannotSave;
}

void GameData::resetState() {
    nextLevel = countCoins = countDetails = levelVastyn = experience = countKill = countHeadshot = 0;
    countStandartMedKit = 0;
    levelsInfo = {};
    dictionaryWeapons = {};
    listGameBonus = {};
    language.clear();
    volumeGeneral = volumeMusic = 0.0f;
    dictionaryLastSaveTime = {};
    dictionaryCurrentView = {};
    // The flush has to come before the next line, which destroys the storage and forgets the file
    // states. The following use opens a storage again and treats each file as not yet loaded.
    flushSaves();
    files() = Files{};
}

// --- repairs -------------------------------------------------------------------------------

void GameData::repair(SaveGameData& d) {
    // Only what would later index or divide is clamped; the rest stays as read.
    d.dataLevelVastyn = std::max(d.dataLevelVastyn, 1);
    d.dataCurrentPassedLevel = std::max(d.dataCurrentPassedLevel, 0);
    d.dataCountStandartMedKit = std::max(d.dataCountStandartMedKit, 0);

    if (!d.dataLevelsInfo) {
        d.dataLevelsInfo.emplace(kLevelsCapacity);
    } else if (std::any_of(d.dataLevelsInfo->begin(), d.dataLevelsInfo->end(), [](const auto& l) { return !l; })) {
        // Levels are found by position, so a null record is replaced by a fresh one instead of
        // being dropped. Dropping the middle of [a, null, c] would turn level 2 into level 1.
        std::vector<std::shared_ptr<LevelsInfo>> items;
        for (const auto& l : *d.dataLevelsInfo) items.push_back(l ? l : std::make_shared<LevelsInfo>());
        d.dataLevelsInfo = LevelsList::restore(std::move(items), d.dataLevelsInfo->capacity(), d.dataLevelsInfo->version());
    }

    if (!d.dataDictionaryWeapons) {
        d.dataDictionaryWeapons.emplace(kWeaponsCapacity);
    } else {
        // Weapons are found by id, so here a null record can be dropped without disturbing the
        // others.
        std::vector<std::pair<std::int32_t, std::shared_ptr<WeaponsInfo>>> entries;
        bool dropped = false;
        d.dataDictionaryWeapons->forEach([&](std::int32_t id, const std::shared_ptr<WeaponsInfo>& w) {
            if (!w) {
                dropped = true;
                return;
            }
            // The workshop flips module flags by index; an absent array becomes an empty one.
            if (!w->modules) w->modules = std::make_shared<std::vector<bool>>();
            entries.emplace_back(id, w);
        });
        // The rebuild is needed only after a drop. Filling in `modules` went through the shared
        // pointer and has already reached the record in the dictionary.
        if (dropped) {
            d.dataDictionaryWeapons = WeaponsMap::restore(d.dataDictionaryWeapons->hashSize(),
                                                          d.dataDictionaryWeapons->version(), std::move(entries));
        }
    }

    if (!d.dataListGameBonus) {
        d.dataListGameBonus.emplace(kBonusCapacity);
    } else {
        // Nulls are removed, then the values are wrapped again because the record's type expects
        // optionals.
        d.dataListGameBonus = withNulls(withoutNulls(*d.dataListGameBonus));
    }
}

void GameData::repair(SaveDataSettings& d) {
    // Only an absent language is replaced; a text that is present is kept whatever it says.
    if (!d.dataLanguage) d.dataLanguage = "EN";
    d.dataVolumeGeneral = volume(d.dataVolumeGeneral);
    d.dataVolumeMusic = volume(d.dataVolumeMusic);
}

void GameData::repair(SaveDataViewAds& d) {
    if (!d.dataDictionaryLastSaveTime) {
        d.dataDictionaryLastSaveTime.emplace(kViewAdsCapacity);
    } else {
        // A timestamp that is null reads as no timestamp.
        d.dataDictionaryLastSaveTime = withNulls(withoutNulls(*d.dataDictionaryLastSaveTime));
    }
    // The view counts are plain integers with no null to remove, so only a wholly absent
    // dictionary needs repair.
    if (!d.dataDictionaryCurrentView) d.dataDictionaryCurrentView.emplace(kViewAdsCapacity);
}

// --- records of the current state ------------------------------------------------------------

GameData::SaveGameData GameData::currentSaveGameData() {
    // The level and weapon entries are shared pointers, so the record refers to the same objects
    // as the members. It is a snapshot only once serialized, and changing an entry through it
    // changes the live state.
    SaveGameData d;
    d.dataCurrentPassedLevel = nextLevel;
    d.dataCoins = countCoins;
    d.dataDetails = countDetails;
    d.dataLevelVastyn = levelVastyn;
    d.dataExperience = experience;
    d.dataCountKill = countKill;
    d.dataCountHeadshot = countHeadshot;
    d.dataCountStandartMedKit = countStandartMedKit;
    d.dataLevelsInfo = levelsInfo;
    d.dataDictionaryWeapons = dictionaryWeapons;
    d.dataListGameBonus = withNulls(listGameBonus);
    return d;
}

GameData::SaveDataSettings GameData::currentSaveDataSettings() {
    SaveDataSettings d;
    d.dataLanguage = language;
    d.dataVolumeGeneral = volumeGeneral;
    d.dataVolumeMusic = volumeMusic;
    return d;
}

GameData::SaveDataViewAds GameData::currentSaveDataViewAds() {
    SaveDataViewAds d;
    d.dataDictionaryLastSaveTime = withNulls(dictionaryLastSaveTime);
    d.dataDictionaryCurrentView = dictionaryCurrentView;
    return d;
}

// --- the progress file ---------------------------------------------------------------------

void GameData::_LoadGame() {
    auto& state = files().progress;
    auto l = load<SaveGameData>(kGameDataFile, SaveSerializer::readSaveGameData);
    if (l.outcome == Outcome::Read) {
        SaveGameData& d = *l.record;
        // Repair has to run before the copying: it fills the three optional containers that are
        // dereferenced below and raises the level to at least 1.
        repair(d);
        nextLevel = d.dataCurrentPassedLevel;
        countCoins = d.dataCoins;
        countDetails = d.dataDetails;
        levelVastyn = d.dataLevelVastyn;
        experience = d.dataExperience;
        countKill = d.dataCountKill;
        countHeadshot = d.dataCountHeadshot;
        countStandartMedKit = d.dataCountStandartMedKit;
        dictionaryWeapons = std::move(*d.dataDictionaryWeapons);
        listGameBonus = withoutNulls(*d.dataListGameBonus);
        levelsInfo = std::move(*d.dataLevelsInfo);
        // From now on a reload that finds the file damaged leaves the members alone instead of
        // starting a new game.
        state.inMemory = true;
        return;
    }
    // A missing file goes straight on to the defaults. A damaged one does so only if `setAside`
    // agrees; otherwise the members stay untouched.
    if (l.outcome == Outcome::Damaged && !setAside(kGameDataFile, l.error, state, "starting a new game")) return;

    // Starting afresh also removes the file under this second name, which none of the loads here
    // read.
    deleteIfPresent(kOldGameDataFile);
    nextLevel = 0;
    countCoins = 0;
    countDetails = 0;
    levelVastyn = 1;
    experience = 0;
    countKill = 0;
    countHeadshot = 0;
    countStandartMedKit = 0;
    dictionaryWeapons = WeaponsMap(kWeaponsCapacity);
    listGameBonus = List<std::string>(kBonusCapacity);
    levelsInfo = LevelsList(kLevelsCapacity);
    state.inMemory = true;
    // Saving at once lets the next load find a file. If a damaged one could not be moved, this
    // call is also the first retry, and it writes nothing if the move fails again.
    _SaveGame();
}

void GameData::_SaveGame() {
    // Serializing happens here, before the bytes are handed over, so the writer's thread never
    // reads the live members and later changes cannot slip into this save.
    save(kGameDataFile, SaveSerializer::write(currentSaveGameData()), files().progress);
}

// --- the settings file ---------------------------------------------------------------------

void GameData::_LoadDataSettings() {
    auto& state = files().settings;
    auto l = load<SaveDataSettings>(kSettingsFile, SaveSerializer::readSaveDataSettings);
    if (l.outcome == Outcome::Read) {
        // Repair guarantees a language, which the next line dereferences without a test.
        repair(*l.record);
        language = *l.record->dataLanguage;
        volumeGeneral = l.record->dataVolumeGeneral;
        volumeMusic = l.record->dataVolumeMusic;
        state.inMemory = true;
        return;
    }
    if (l.outcome == Outcome::Damaged && !setAside(kSettingsFile, l.error, state, "using the default settings")) {
        return;
    }
    // These match what `repair` puts in for an absent language and for volumes that are NaN.
    language = "EN";
    volumeGeneral = 1.0f;
    volumeMusic = 1.0f;
    state.inMemory = true;
    _SaveDataSettings();
}

void GameData::_SaveDataSettings() {
    save(kSettingsFile, SaveSerializer::write(currentSaveDataSettings()), files().settings);
}

// --- the rewarded-ad counters file ---------------------------------------------------------

void GameData::_LoadDataViewAds() {
    auto& state = files().viewAds;
    auto l = load<SaveDataViewAds>(kViewAdsFile, SaveSerializer::readSaveDataViewAds);
    if (l.outcome == Outcome::Read) {
        repair(*l.record);
        // Repair has already removed the null timestamps, so this step only turns optionals into
        // plain strings.
        dictionaryLastSaveTime = withoutNulls(*l.record->dataDictionaryLastSaveTime);
        dictionaryCurrentView = std::move(*l.record->dataDictionaryCurrentView);
        state.inMemory = true;
        return;
    }
    if (l.outcome == Outcome::Damaged && !setAside(kViewAdsFile, l.error, state, "starting the counters afresh")) {
        return;
    }
    // Both dictionaries start again together, so no count survives without its timestamps.
    dictionaryLastSaveTime = Dictionary<std::string, std::string>(kViewAdsCapacity);
    dictionaryCurrentView = Dictionary<std::string, int>(kViewAdsCapacity);
    state.inMemory = true;
    _SaveDataViewAds();
}

void GameData::_SaveDataViewAds() {
    save(kViewAdsFile, SaveSerializer::write(currentSaveDataViewAds()), files().viewAds);
}

// --- maintenance ---------------------------------------------------------------------------

void GameData::_ResetGame() {
    // Only the file goes; the members keep their values, and a following `_SaveGame` would write
    // them back. `_LoadGame` is what turns the missing file into a new game in memory.
    if (!storage().exists(kGameDataFile)) return;
    auto removed = storage().remove(kGameDataFile);
    eng::Log::line(removed.ok() ? "Game Data reset complete!" : removed.error);
}

void GameData::_ResetGameData() {
    // Despite the name, this works on `kOldGameDataFile` and leaves the current progress file and
    // the members as they are.
    if (!storage().exists(kOldGameDataFile)) {
        eng::Log::line("No save game data to delete.");
        return;
    }
    auto removed = storage().remove(kOldGameDataFile);
    eng::Log::line(removed.ok() ? "Game Data reset complete!" : removed.error);
}

void GameData::_ResetDataSettings() {
    // As with the progress file, the settings in memory stay in force and the next
    // `_SaveDataSettings` writes them again. Defaults return only through `_LoadDataSettings`.
    if (!storage().exists(kSettingsFile)) {
        eng::Log::line("No save data settings to delete.");
        return;
    }
    auto removed = storage().remove(kSettingsFile);
    eng::Log::line(removed.ok() ? "Data Settings reset complete!" : removed.error);
}

// --- records -------------------------------------------------------------------------------

void GameData::SetWeaponInfo(int identifier, bool buy, bool select, std::shared_ptr<std::vector<bool>> moduls,
                             bool locked) {
    // Adds a record but never updates one: if the id is already present, the values passed in are
    // discarded and a line is logged. The modules array is not copied, so the record shares it
    // with whoever else holds the pointer. A new record starts without elite status.
    auto w = std::make_shared<WeaponsInfo>();
    w->buy = buy;
    w->selected = select;
    w->modules = std::move(moduls);
    w->eliteStatus = false;
    w->locked = locked;
    if (!dictionaryWeapons.add(identifier, std::move(w))) {
        eng::Log::line("SetWeaponInfo: weapon " + std::to_string(identifier) + " already has a record; kept it");
    }
}

// The new record's number is the count before the call: with levels 0 to 2 present, it becomes
// level 3.
void GameData::AddLevelInfo() { levelsInfo.add(std::make_shared<LevelsInfo>()); }

// Overwrites the three results even when the old ones were better, so a caller that wants to keep
// a best result compares first. `isFirstGame` is left alone.
void GameData::SetLevelInfo(int numberLevel, int countStars, int headshots, float time) {
    LevelsInfo& l = GetLevelInfo(numberLevel);
    l.countStars = countStars;
    l.headshots = headshots;
    l.time = time;
}

void GameData::SetLevelInfoIsFirstGame(int numberLevel, bool firstGame) {
    GetLevelInfo(numberLevel).isFirstGame = firstGame;
}

// The record must already exist, since none is created here for a missing number; `AddLevelInfo`
// does that. The reference leads to the live record, so changes made through it are part of the
// next save. Do not keep it across a load or `resetState`, which replace the list and can free the
// record.
GameData::LevelsInfo& GameData::GetLevelInfo(int numberLevel) { return *levelsInfo[numberLevel]; }

}  // namespace vastyn
