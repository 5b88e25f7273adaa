/*
 * Works out the trigger zones of a house from its map alone, as world rectangles tagged with the
 * index of the flight, ladder or pit they serve. layout walks flights, then ladders, then pits,
 * and keeps no state between calls. A flight gives a zone at its foot, its top and its centre,
 * except where stacked finds two flights meeting at one spot: there the upper flight's foot zone
 * serves both. The indices point into the map's own vectors, so they hold only while those keep
 * their order.
 */
#include "house/HouseZones.hpp"

#include <cmath>

namespace vastyn {
namespace {

HouseMap::Rect around(float x, float line, float halfWidth, float below, float above) {
    return {x - halfWidth, x + halfWidth, line - below, line + above};
}

// A storey without a floor counts as not covered; both floor edges count as covered.
bool floorCovers(const HouseMap& map, int storey, float x) {
    const HouseMap::Floor* f = map.floorOn(storey);
    return f && x >= f->rect.left && x <= f->rect.right;
}

}  // namespace

const char* HouseZones::Zone::what() const {
    switch (kind) {
        case Kind::StairsEnd:
        case Kind::StairsEndForward: return upStairs ? "stairs top zone" : "stairs foot zone";
        case Kind::StairsDouble: return "stacked stairs zone";
        case Kind::StairsCenter: return "stairs centre zone";
        case Kind::LadderUp: return "ladder foot zone";
        case Kind::LadderDown: return "ladder top zone";
        case Kind::Pit: return "pit zone";
    }
    return "zone";
}

// Order matters: a is the lower flight. Entries on the same side less than 0.05 apart count as one
// spot.
bool HouseZones::stacked(const HouseMap::Flight& a, const HouseMap::Flight& b) {
    return b.storey == a.storey + 1 && a.entryRight == b.entryRight && std::fabs(a.entryX() - b.entryX()) < 0.05f;
}

eng::Vec2 HouseZones::pitArc(const HouseMap::Pit& pit) {
    return {pit.rect.centerX(), HouseMap::storeyY(pit.storey) + kPitArc};
}

std::vector<HouseZones::Zone> HouseZones::layout(const HouseMap& map) {
    std::vector<Zone> zones;
    const auto& flights = map.flights;
    for (size_t i = 0; i < flights.size(); ++i) {
        const HouseMap::Flight& f = flights[i];
        // From the entry towards the landing.
        const float side = f.entryRight ? -1.0f : 1.0f;
        // Subtracting side steps away from the flight: a right-hand entry at x = 10 has side -1,
        // so the zone centres on 10.85 and spans 10.55 to 11.15.
        const float zoneX = f.entryX() - side * kEndOffset;
        size_t above = kNone, below = kNone;
        // A flight can't match itself here, as stacked needs storeys one apart.
        for (size_t j = 0; j < flights.size(); ++j) {
            if (stacked(f, flights[j])) above = j;
            if (stacked(flights[j], f)) below = j;
        }
        for (bool top : {false, true}) {
            const int storey = top ? f.storey + 1 : f.storey;
            const float line = HouseMap::storeyY(storey);
            Zone z;
            z.storey = storey;
            z.rect = around(zoneX, line, kEndHalfWidth, kBelow, kAbove);
            z.objectId = f.id;
            z.flight = i;
            z.upStairs = top;
            if (top && above != kNone) continue;  // the next flight's foot carries the shared zone
            if (!top && below != kNone) {
                z.kind = Kind::StairsDouble;
                // flight stays the way up and flightDown becomes the way down, so one zone can
                // offer both.
                z.flightDown = below;
            } else {
                z.kind = floorCovers(map, storey, f.entryX() + side * kForwardProbe) ? Kind::StairsEndForward
                                                                                   : Kind::StairsEnd;
            }
            zones.push_back(z);
        }
        Zone c;
        c.kind = Kind::StairsCenter;
        c.storey = f.storey;
        // A narrow landing shrinks the zone to half its width: 1.0 gives a half width of 0.25,
        // while from 1.2 up the 0.3 cap holds.
        const float hw = std::fmin(kCenterHalfWidth, f.landingWidth / 4);
        c.rect = around(f.centerX(), HouseMap::storeyY(f.storey) + HouseMap::kStoreyHeight / 2, hw, kBelow / 2, kAbove);
        c.objectId = f.id;
        c.flight = i;
        zones.push_back(c);
    }
    for (size_t i = 0; i < map.ladders.size(); ++i) {
        const HouseMap::Ladder& l = map.ladders[i];
        for (bool top : {false, true}) {
            Zone z;
            z.kind = top ? Kind::LadderDown : Kind::LadderUp;
            z.storey = top ? l.topStorey : l.storey;
            z.rect = around(l.x(), HouseMap::storeyY(z.storey), kSpotHalfWidth, kBelow, kAbove);
            z.objectId = l.id;
            z.ladder = i;
            zones.push_back(z);
        }
    }
    for (size_t i = 0; i < map.pits.size(); ++i) {
        const HouseMap::Pit& p = map.pits[i];
        Zone z;
        z.kind = Kind::Pit;
        z.storey = p.storey;
        // Centred on the pit's edge, not its middle, so the zone reaches 0.5 to either side of it.
        z.rect = around(p.edgeX(), HouseMap::storeyY(p.storey), kSpotHalfWidth, kBelow, kAbove);
        z.objectId = p.id;
        z.pit = i;
        zones.push_back(z);
    }
    return zones;
}

}  // namespace vastyn
