#pragma once

#include <string>
#include <vector>

#include "house/HouseMap.hpp"

namespace vastyn {

// The rules a house must keep to be played: one floor per storey at its line,
// stairs between every two neighbouring storeys, things a walker meets on a
// storey kept apart, walls that keep walkers on their floors and shots inside.
// Each broken rule appends one error naming the file, the object and the rule.
class HouseValidator {
public:
    static constexpr float kSnapTolerance = 0.5f;  // units an edge may lie off its storey line
    static constexpr float kPointHeight = 3.0f;    // units a point may stand above its storey line
    static constexpr float kMinSpacing = 1.5f;     // between zones, ladders, pits, doors, bookcases
    static constexpr float kBookcaseClimb =
        3.55f;  // how far beyond a lying bookcase a zombie lands
    // Under a lying bookcase: a walker's height, and a body's half width beside it.
    static constexpr float kHeadRoom = 1.9f;
    static constexpr float kHeadRoomSide = 0.5f;
    static constexpr float kMaxRampDegrees = 40.0f;  // steeper ramps stop a runner
    static constexpr float kMinLandingWidth = 1.0f;
    static constexpr int kMaxStorey = 15;

    static void validate(const HouseMap& map, std::vector<std::string>& errors);
};

}  // namespace vastyn
