#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/GameData.hpp"

namespace vastyn {

template <class R>
struct SaveRead {
    std::optional<R> record;
    std::string error;  // why the file is damaged, naming the offset and the record

    bool ok() const { return record.has_value(); }
};

// The three save records in the MS-NRBF format, bound to the game's schema:
// only the expected classes and member types are taken, unknown members are
// skipped, missing ones read as zero or null, lists and maps are recognised by
// their member names whatever their type names say. Values come back as the
// file holds them; repairs are the loaders' business (GameData::repair).
class SaveSerializer {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    static constexpr const char* kSaveGameDataClass = "GameData+SaveGameData";
    static constexpr const char* kSaveDataSettingsClass = "GameData+SaveDataSettings";
    static constexpr const char* kSaveDataViewAdsClass = "GameData+SaveDataViewAds";
    static constexpr const char* kLevelsInfoClass = "GameData+LevelsInfo";
    static constexpr const char* kWeaponsInfoClass = "GameData+WeaponsInfo";

    using AnyRecord =
        std::variant<GameData::SaveGameData, GameData::SaveDataSettings, GameData::SaveDataViewAds>;

    static SaveRead<GameData::SaveGameData> readSaveGameData(std::span<const std::uint8_t> bytes);
    static SaveRead<GameData::SaveDataSettings> readSaveDataSettings(std::span<const std::uint8_t> bytes);
    static SaveRead<GameData::SaveDataViewAds> readSaveDataViewAds(std::span<const std::uint8_t> bytes);
    // Whichever of the three records the file holds, by its root class.
    static SaveRead<AnyRecord> readAny(std::span<const std::uint8_t> bytes);

    static std::vector<std::uint8_t> write(const GameData::SaveGameData& data);
    static std::vector<std::uint8_t> write(const GameData::SaveDataSettings& data);
    static std::vector<std::uint8_t> write(const GameData::SaveDataViewAds& data);

    // Equal as the files would record them: values, capacities, versions and
    // table sizes; Singles by their bits (so NaN equals NaN). Which objects are
    // shared is not compared.
    static bool sameValues(const GameData::SaveGameData& a, const GameData::SaveGameData& b);
    static bool sameValues(const GameData::SaveDataSettings& a, const GameData::SaveDataSettings& b);
    static bool sameValues(const GameData::SaveDataViewAds& a, const GameData::SaveDataViewAds& b);
};

}  // namespace vastyn
