#pragma once

#include <cstddef>
#include <vector>

#include "house/HouseMap.hpp"

namespace vastyn {

// Where a house's trigger zones go, worked out from its map alone, so that the
// layout builder places them and the validator checks them from one plan.
//
// A flight's end zone sits on the floor side of the entry, over the flat apron
// that carries the ramp past the entry: its flight-side edge is just short of
// the entry, so the feet leave it on the flight's side as they reach the ramp,
// and leave it on the floor side while still on the apron. Either way the
// layer the zone gives the feet (which takes a step or two to act) finds
// something under them.
struct HouseZones {
    enum class Kind { StairsEnd, StairsEndForward, StairsDouble, StairsCenter, LadderUp, LadderDown, Pit };

    static constexpr size_t kNone = static_cast<size_t>(-1);
    // The feet's circle, as the hero is built: a zone must fit the whole of it.
    static constexpr float kFeetRadius = 0.4f;
    static constexpr float kEndHalfWidth = 0.3f;
    static constexpr float kEndOffset = 0.85f;     // zone centre to entry, on the floor side
    static constexpr float kForwardProbe = 1.0f;   // floor this far onto the flight's side: a forward zone
    static constexpr float kCenterHalfWidth = 0.3f;
    static constexpr float kSpotHalfWidth = 0.5f;  // ladders and pits: room to stand and press
    static constexpr float kBelow = 0.5f;          // zone reach under the line it stands on
    static constexpr float kAbove = 2.0f;          // and over it
    static constexpr float kPitArc = 1.5f;         // the jump's control point over the pit's middle

    struct Zone {
        Kind kind = Kind::StairsEnd;
        int storey = 0;          // the storey line it stands on (a centre zone: its flight's lower storey)
        HouseMap::Rect rect;     // world units
        int objectId = 0;        // the map object it serves
        size_t flight = kNone;   // end and centre zones; a double zone's upward flight
        size_t flightDown = kNone;  // a double zone's downward flight
        bool upStairs = false;   // end zones: at the flight's upper end
        size_t ladder = kNone;
        size_t pit = kNone;

        float x() const { return rect.centerX(); }
        const char* what() const;
    };

    static std::vector<Zone> layout(const HouseMap& map);

    // The two flights meet at one spot on storey `a.storey + 1`: a's top and b's foot.
    static bool stacked(const HouseMap::Flight& a, const HouseMap::Flight& b);
    // The pit jump's control point: over the pit's middle.
    static eng::Vec2 pitArc(const HouseMap::Pit& pit);
};

}  // namespace vastyn
