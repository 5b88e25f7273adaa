/*
 * Draws a random entry from the authored door list.
 */
#include "house/ManagerDoors.hpp"

namespace vastyn {

Door* ManagerDoors::getRandomDoor() {
    if (doors.empty()) return nullptr;
    // The upper bound is exclusive: three doors give 0, 1 or 2.
    const int i = engine().random().range(0, static_cast<int>(doors.size()));
    return doors[static_cast<size_t>(i)].get();
}

}  // namespace vastyn
