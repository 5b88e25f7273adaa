#include "core/Utils.hpp"

#include "core/GameData.hpp"
#include "platform/clock/SortableTime.hpp"

namespace vastyn {

void Utils::SetDateTime(const std::string& key, eng::UtcTime value) {
    GameData::dictionaryLastSaveTime.set(key, eng::SortableTime::format(value));
    GameData::_SaveDataViewAds();
}

eng::UtcTime Utils::GetDateTime(const std::string& key, eng::UtcTime defaultValue) {
    const std::string* text = GameData::dictionaryLastSaveTime.find(key);
    if (!text) return defaultValue;
    // An edited or foreign text counts as no timestamp: the counter starts afresh.
    return eng::SortableTime::parse(*text).value_or(defaultValue);
}

}  // namespace vastyn
