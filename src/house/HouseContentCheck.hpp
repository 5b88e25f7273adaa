#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class Atlas;
}

namespace vastyn {

struct HouseTuning;

// One map of houses/: read, validated, and its routes walked. One line per
// error, each naming `displayName`, the object and the rule.
void checkHouse(const std::filesystem::path& path, const std::string& displayName,
                const HouseTuning& tuning, std::vector<std::string>& errors);

// What the bookcases ask of the house atlas: a fall of at least five frames,
// the fifth being the impact. `house` is null when the atlas is missing.
void checkBookcaseArt(const eng::Atlas* house, std::vector<std::string>& errors);

// Checks the house side of content/: tuning.json's house sections, levels.json,
// and every map in houses/. One line per error, each naming the file (relative
// to contentDir), the object and the rule; empty when all is sound.
std::vector<std::string> checkHouseContent(const std::filesystem::path& contentDir);

}  // namespace vastyn
