/*
 * Runs the house content through its own loaders and checks, gathering every complaint in one list
 * of strings. The tuning is read first because each map's route check needs it; the level list and
 * the maps in sorted order follow. A faulty map ends its own checks but not those of the next map.
 * The atlas check stands apart and works on an atlas its caller has already read.
 */
#include "house/HouseContentCheck.hpp"

#include <algorithm>

#include "house/Bookcase.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseRoutes.hpp"
#include "house/HouseTuning.hpp"
#include "house/HouseValidator.hpp"
#include "house/LevelList.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Atlas.hpp"

namespace vastyn {

void checkHouse(const std::filesystem::path& path, const std::string& displayName,
                const HouseTuning& tuning, std::vector<std::string>& errors) {
    // The list may already hold faults from the tuning or earlier maps, so only its growth counts:
    // with 3 lines on entry, a fourth from loading skips both later steps.
    const size_t before = errors.size();
    HouseMap map = HouseMapLoader::load(path, displayName, errors);
    // Each step needs the one before it sound; its faults would only echo.
    if (errors.size() == before) HouseValidator::validate(map, errors);
    if (errors.size() == before) HouseRoutes::check(map, tuning, errors);
}

void checkBookcaseArt(const eng::Atlas* house, std::vector<std::string>& errors) {
    if (!house) return;  // a missing or broken atlas is reported where it is read
    const std::string where = "art/house.json: bookcase_falling";
    try {
        const size_t n = house->frames("bookcase_falling").size();
        // The impact frame is an index from zero, so the fall needs one picture more than its
        // value.
        if (n < Bookcase::kImpactFrame + 1)
            errors.push_back(where + " has " + std::to_string(n) +
                             " frames; a bookcase's fall needs " +
                             std::to_string(Bookcase::kImpactFrame + 1) +
                             " or more, the fifth being the impact");
    } catch (const eng::AssetError&) {
        errors.push_back(where + " is missing; bookcases cannot fall");
    }
}

std::vector<std::string> checkHouseContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    HouseTuning tuning = HouseTuning::load(contentDir / "tuning.json", "tuning.json", errors);
    LevelList::load(contentDir, errors);

    std::vector<std::filesystem::path> maps;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the faults gathered so far are still returned.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "houses", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".tmj")
            maps.push_back(entry.path());
    if (ec) errors.push_back("houses/: cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting keeps the error lines in the same order from run to
    // run.
    std::sort(maps.begin(), maps.end());
    for (const auto& path : maps)
        checkHouse(path, "houses/" + path.filename().string(), tuning, errors);
    return errors;
}

}  // namespace vastyn
