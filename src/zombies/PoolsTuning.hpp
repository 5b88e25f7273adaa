#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vastyn {

// The "pools" section of content/tuning.json: how many flying heads and hit
// effects a level makes before it starts (both grow or wrap as they must).
struct PoolsTuning {
    int heads = 8;
    int hitEffects = 24;

    // Anything wrong is an error naming the file and the key; the defaults stand in.
    static PoolsTuning parse(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors);
    static PoolsTuning load(const std::filesystem::path& path, const std::string& file,
                            std::vector<std::string>& errors);
};

}  // namespace vastyn
