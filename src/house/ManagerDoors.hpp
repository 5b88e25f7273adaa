#pragma once

#include <vector>

#include "house/Door.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// The entrances ordinary zombies use (the boss has his own), on "LevelData"
// beside the zombie manager, which takes one at random for each new zombie.
class ManagerDoors : public eng::Behaviour<ManagerDoors> {
public:
    // Authored setting.
    std::vector<eng::Ref<Door>> doors;

    void remapRefs(eng::RefRemap& remap) override { remap(doors); }

    // Each door equally likely; none when there is no door.
    Door* getRandomDoor();
};

}  // namespace vastyn
