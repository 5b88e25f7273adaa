#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zombies/ZombiesContent.hpp"

namespace eng {
class Atlas;
}

namespace vastyn {

// What zombies.json asks of the generated art: every set it names is in its
// atlas, the hit areas have a pose for each bookcase frame, and the damage
// frame lies within the attack. `atlas` gives an atlas by name, null when the
// asset folder has none (or it could not be read, already reported).
void checkZombieArt(const ZombiesContent& content, const std::string& file,
                    const std::function<const eng::Atlas*(std::string_view)>& atlas,
                    std::vector<std::string>& errors);

// Every sound zombies.json names is one the build makes; `soundExists` tells.
void checkZombieSounds(const ZombiesContent& content, const std::string& file,
                       const std::function<bool(const std::string&)>& soundExists,
                       std::vector<std::string>& errors);

}  // namespace vastyn
