#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "zombies/ZombiesContent.hpp"

namespace ztest {

// content/zombies.json as the game ships it; its errors are the content tests' to report.
inline vastyn::ZombiesContent shippedZombies() {
    std::vector<std::string> errors;
    return vastyn::ZombiesContent::load(std::filesystem::path(VASTYN_CONTENT_DIR) / "zombies.json",
                                        "zombies.json", errors);
}

}  // namespace ztest
