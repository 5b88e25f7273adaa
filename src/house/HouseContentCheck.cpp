#include "house/HouseContentCheck.hpp"

#include <algorithm>

#include "house/HouseMapLoader.hpp"
#include "house/HouseRoutes.hpp"
#include "house/HouseTuning.hpp"
#include "house/HouseValidator.hpp"
#include "house/LevelList.hpp"

namespace vastyn {

void checkHouse(const std::filesystem::path& path, const std::string& displayName,
                const HouseTuning& tuning, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    HouseMap map = HouseMapLoader::load(path, displayName, errors);
    // Each step needs the one before it sound; its faults would only echo.
    if (errors.size() == before) HouseValidator::validate(map, errors);
    if (errors.size() == before) HouseRoutes::check(map, tuning, errors);
}

std::vector<std::string> checkHouseContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    HouseTuning tuning = HouseTuning::load(contentDir / "tuning.json", "tuning.json", errors);
    LevelList::load(contentDir, errors);

    std::vector<std::filesystem::path> maps;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "houses", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".tmj")
            maps.push_back(entry.path());
    if (ec) errors.push_back("houses/: cannot be listed (" + ec.message() + ")");
    std::sort(maps.begin(), maps.end());
    for (const auto& path : maps)
        checkHouse(path, "houses/" + path.filename().string(), tuning, errors);
    return errors;
}

}  // namespace vastyn
