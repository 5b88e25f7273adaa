#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pickups/PickupsTuning.hpp"

namespace eng {
class Atlas;
}

namespace vastyn {

// What the pickups ask of the built art: the small med kit's picture is in
// its atlas and the sound of taking a box is among the built sounds. `atlas`
// gives an atlas by name, null when the build has none.
void checkPickupArt(const PickupsTuning& tuning, const std::string& file,
                    const std::function<const eng::Atlas*(std::string_view)>& atlas,
                    const std::filesystem::path& assetDir, std::vector<std::string>& errors);

}  // namespace vastyn
