#pragma once

// The houses the game ships, for tests run over every one of them: their file
// names under content/houses, sorted, and the test name each gives (the file
// name without its extension, anything but letters and digits as '_').
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace vtest {

inline std::vector<std::string> shippedHouses() {
    std::vector<std::string> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(VASTYN_CONTENT_DIR) / "houses"))
        if (e.path().extension() == ".tmj") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct HouseTestName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        std::string name = info.param.substr(0, info.param.find('.'));
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    }
};

}  // namespace vtest
