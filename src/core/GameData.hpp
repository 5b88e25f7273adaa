#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Dictionary.hpp"
#include "core/List.hpp"
#include "platform/storage/AsyncStorage.hpp"
#include "platform/storage/Storage.hpp"

namespace vastyn {

// Everything the game remembers between runs, and its three save files. All
// static: every part of the game reads and writes these members directly, and
// writes the file concerned itself right after a change.
class GameData {
public:
    // One per level, indexed by level number from 0.
    class LevelsInfo {
    public:
        bool isFirstGame = true;
        int countStars = 0;
        int headshots = 0;
        float time = 0.0f;
    };

    // One per weapon, keyed by the weapon's identifier. `modules` is shared with
    // the workshop's weapon, which flips its flags in place.
    class WeaponsInfo {
    public:
        bool buy = false;
        bool selected = false;
        std::shared_ptr<std::vector<bool>> modules;
        bool eliteStatus = false;
        bool locked = false;
    };

    using LevelsList = List<std::shared_ptr<LevelsInfo>>;
    using WeaponsMap = Dictionary<std::int32_t, std::shared_ptr<WeaponsInfo>>;

    // The records of the three files, holding what a file holds as it is: nulls
    // included (std::nullopt or a null pointer), nothing repaired.
    class SaveGameData {
    public:
        std::int32_t dataCurrentPassedLevel = 0;
        std::int32_t dataCoins = 0;
        std::int32_t dataDetails = 0;
        std::int32_t dataLevelVastyn = 0;
        std::int32_t dataExperience = 0;
        std::int32_t dataCountKill = 0;
        std::int32_t dataCountHeadshot = 0;
        std::int32_t dataCountStandartMedKit = 0;
        std::optional<LevelsList> dataLevelsInfo;
        std::optional<WeaponsMap> dataDictionaryWeapons;
        std::optional<List<std::optional<std::string>>> dataListGameBonus;
    };

    class SaveDataSettings {
    public:
        std::optional<std::string> dataLanguage;
        float dataVolumeGeneral = 0.0f;
        float dataVolumeMusic = 0.0f;
    };

    class SaveDataViewAds {
    public:
        std::optional<Dictionary<std::string, std::optional<std::string>>> dataDictionaryLastSaveTime;
        std::optional<Dictionary<std::string, std::int32_t>> dataDictionaryCurrentView;
    };

    static constexpr const char* kGameDataFile = "GameData.dat";
    static constexpr const char* kOldGameDataFile = "MySaveGameData.dat";
    static constexpr const char* kSettingsFile = "MySaveDataSettings.dat";
    static constexpr const char* kViewAdsFile = "MySaveViewAds.dat";

    // Initial capacities of a new game's collections.
    static constexpr std::int32_t kLevelsCapacity = 120;
    static constexpr std::int32_t kWeaponsCapacity = 50;
    static constexpr std::int32_t kBonusCapacity = 20;
    static constexpr std::int32_t kViewAdsCapacity = 6;

    static int nextLevel;
    static int countCoins;
    static int countDetails;
    static int levelVastyn;
    static int experience;
    static int countKill;
    static int countHeadshot;
    static LevelsList levelsInfo;
    static WeaponsMap dictionaryWeapons;
    static List<std::string> listGameBonus;
    static int countStandartMedKit;
    static std::string language;
    static float volumeGeneral;
    static float volumeMusic;
    static Dictionary<std::string, std::string> dictionaryLastSaveTime;
    static Dictionary<std::string, int> dictionaryCurrentView;

    static void _LoadGame();
    static void _SaveGame();
    static void _LoadDataSettings();
    static void _SaveDataSettings();
    static void _LoadDataViewAds();
    static void _SaveDataViewAds();
    static void _ResetGame();
    static void _ResetGameData();
    static void _ResetDataSettings();

    // Adds a record for a weapon not yet present; `moduls` is kept, not copied.
    static void SetWeaponInfo(int identifier, bool buy, bool select,
                              std::shared_ptr<std::vector<bool>> moduls, bool locked);
    static void AddLevelInfo();
    // Keeps isFirstGame.
    static void SetLevelInfo(int numberLevel, int countStars, int headshots, float time);
    static void SetLevelInfoIsFirstGame(int numberLevel, bool firstGame);
    // The record itself. The level must have a record (it throws otherwise).
    static LevelsInfo& GetLevelInfo(int numberLevel);

    // Where the files live. Until set, the first file operation opens the
    // default data directory (Storage::open: $VASTYN_DATA_DIR or the platform's).
    // Saves are serialised here and written by a thread of their own
    // (AsyncStorage); reads see them at once.
    static void useStorage(eng::Storage storage);
    static void useDataDirectory(const std::filesystem::path& dir) { useStorage(eng::Storage(dir)); }
    static eng::AsyncStorage& storage();
    // Waits until every save is on disk and logs any write that failed
    // (quitting, a scene change).
    static void flushSaves();
    // The player has been told that saves fail (a full disk, a read-only data
    // directory) and none has worked since; the state lives on in memory.
    static bool savesFailing();

    // Back to the state at process start (all zero, empty, nothing loaded) and
    // back to the default data directory. For tests.
    static void resetState();

    // The repairs a loader applies to what a file holds, so that nothing later
    // indexes or divides by a bad value; applied in place.
    static void repair(SaveGameData& data);
    static void repair(SaveDataSettings& data);
    static void repair(SaveDataViewAds& data);

    // The record a save would write now.
    static SaveGameData currentSaveGameData();
    static SaveDataSettings currentSaveDataSettings();
    static SaveDataViewAds currentSaveDataViewAds();
};

}  // namespace vastyn
