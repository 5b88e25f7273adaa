#pragma once

#include "house/HouseMap.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Dresses a built layout with its pictures: the night outside, wallpaper, slabs,
// walls, roof, windows, props, stairs, ladders, pit edges, doors and bookcases,
// all placed from the map alone (the same map always gives the same picture).
// Pictures carry no colliders. Most go under the layout's "Art" child; a door's,
// a bookcase's and a ladder's picture is a child of that object, so whoever
// animates it later finds it there. Without the Assets service, or without the
// house atlas, nothing is placed.
class HouseArt {
public:
    // Sorting orders, back to front (the hero draws from 40 up).
    static constexpr int kOrderSky = -100;
    static constexpr int kOrderTrees = -95;
    static constexpr int kOrderGround = -90;
    static constexpr int kOrderWallpaper = -50;
    static constexpr int kOrderWindow = -45;
    static constexpr int kOrderSlab = 0;
    static constexpr int kOrderPitEdge = 1;
    static constexpr int kOrderWall = 2;
    static constexpr int kOrderRoof = 3;
    static constexpr int kOrderLowerRamp = 5;
    static constexpr int kOrderLanding = 6;
    static constexpr int kOrderUpperRamp = 7;
    static constexpr int kOrderLadder = 10;
    static constexpr int kOrderDoor = 15;
    static constexpr int kOrderProp = 20;
    static constexpr int kOrderScenery = 22;
    static constexpr int kOrderBookcase = 25;

    static void dress(eng::Engine& engine, eng::GameObject& layoutRoot, const HouseMap& map);
};

}  // namespace vastyn
