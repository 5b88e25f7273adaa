#pragma once

#include <string>
#include <vector>

#include "house/HouseMap.hpp"
#include "house/HouseTuning.hpp"

namespace vastyn {

// Builds a validated house in an engine of its own, lets every floor build its
// route table, and asks each floor for every other: zombies need a route, and
// in a house with a boss door the boss, who never drops through a pit, needs a
// route by stairs alone.
class HouseRoutes {
public:
    static void check(const HouseMap& map, const HouseTuning& tuning, std::vector<std::string>& errors);
};

}  // namespace vastyn
