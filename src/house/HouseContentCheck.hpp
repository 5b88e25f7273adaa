#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vastyn {

// Checks the house side of content/: tuning.json's house sections, levels.json,
// and every map in houses/ (read, validated, and its routes walked). One line
// per error, each naming the file (relative to contentDir), the object and the
// rule; empty when all is sound.
std::vector<std::string> checkHouseContent(const std::filesystem::path& contentDir);

}  // namespace vastyn
