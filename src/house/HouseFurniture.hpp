#pragma once

#include <vector>

#include "house/HouseMap.hpp"
#include "house/HouseTuning.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// What a built layout's doors, bookcases and solid pieces do, on the objects
// the layout builder placed for them (under "Doors", "Bookcases", "Floors",
// "Walls" and "Scenery"):
// - each door a Door, and ManagerDoors on the layout's root with the ordinary
//   ones (the boss's door is his alone);
// - each bookcase its trigger (the hero's alone), its solid box "Collision"
//   (tag "B") and Bookcase or BookcaseDroped;
// - every slab, wall and scenery box an EnvironmentHit from the map's
//   bulletDamage and hitSound.
// The pictures and sounds come from the Assets and audio services where there
// are any; without them the furniture works unseen and silent.
class HouseFurniture {
public:
    // The bookcase's trigger reaches over the standing case, left of its point,
    // and past the ends of the lying one, where the hero stands to jump it.
    static constexpr float kTriggerLeft = -2.6f;
    static constexpr float kTriggerRight = 2.0f;
    static constexpr float kTriggerHeight = 2.5f;
    // The lying case's box, centred on the bookcase's point and standing on the
    // floor: 1.2 either side, so a zombie moved 3.55 over it from touching it
    // lands clear, and the hero's jump of 2.2 clears it.
    static constexpr float kLyingWidth = 2.4f;
    static constexpr float kLyingHeight = 1.5f;

    static void build(eng::Engine& engine, eng::GameObject& layoutRoot, const HouseMap& map,
                      const HouseTuning& tuning, const std::vector<eng::GameObject*>& floorObjects);
};

}  // namespace vastyn
