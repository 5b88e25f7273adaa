#pragma once

#include <vector>

#include "platform/core/Core.hpp"

namespace vastyn {

// A description of the house for zombies to keep at hand: per floor, the ways
// onto it (enters) and off it (exits). Nothing steers by it.
class HouseInfo : public eng::Behaviour<HouseInfo> {
public:
    struct Enter {
        bool theFall = false;
        eng::Vec2 positionEnter;
        eng::Vec2 positionCenter;
        int numberStairs = 0;
    };
    struct Exit {
        bool theFall = false;
        eng::Vec2 positionEnter;
        eng::Vec2 positionCenter;
        int numberStairs = 0;
    };
    struct Floor {
        std::vector<Enter> enters;
        std::vector<Exit> exits;
    };

    std::vector<Floor> floors;
};

}  // namespace vastyn
