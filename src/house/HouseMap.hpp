#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

// A house as its map describes it, in world units (32 map pixels to the unit,
// y up from the map's bottom edge, which is storey 0). Rectangles that stand on
// a storey have their bottom snapped to its line; points snap to the line of
// the storey they stand on, except a falling door, which keeps its height.
struct HouseMap {
    static constexpr float kPixelsPerUnit = 32.0f;
    static constexpr float kStoreyHeight = 5.7499f;
    static float storeyY(int storey) { return static_cast<float>(storey) * kStoreyHeight; }

    struct Rect {
        float left = 0, right = 0, bottom = 0, top = 0;
        float width() const { return right - left; }
        float centerX() const { return (left + right) / 2; }
    };

    // What every object shares. `snapError` is how far (units) the authored
    // bottom edge or point lay from the storey line it snapped to, so the
    // validator can refuse sloppy placement.
    struct Object {
        int id = 0;
        std::string name;
        float snapError = 0;
    };

    struct Floor : Object {
        int storey = 0;        // the `storey` property
        int snappedStorey = 0; // the storey line its bottom edge is nearest to
        Rect rect;
        int bulletDamage = 100;
        std::string hitSound = "wood";
    };

    // A flight from `storey` up to the next. The walker steps on at the entry
    // edge on either floor; the landing, where he changes floor, is at the
    // other edge, half a storey up.
    struct Flight : Object {
        // Flat ends that carry the ramps' walkers a little past the entry, so
        // they are never left over a slab they do not stand on.
        static constexpr float kApron = 2.0f;
        int storey = 0;
        int topStorey = 0;   // where its top edge snapped; must be storey + 1
        float topError = 0;
        Rect rect;
        bool entryRight = false;
        float landingWidth = 2.0f;
        float entryX() const { return entryRight ? rect.right : rect.left; }
        float apronEndX() const { return entryRight ? rect.right + kApron : rect.left - kApron; }
        // Where the ramps meet the landing.
        float landingInnerX() const { return entryRight ? rect.left + landingWidth : rect.right - landingWidth; }
        float centerX() const {
            return entryRight ? rect.left + landingWidth / 2 : rect.right - landingWidth / 2;
        }
    };

    // A hole in `storey` that one drops through onto `toStorey`, jumping from
    // the edge named by `edgeRight` and landing at x `landX`.
    struct Pit : Object {
        int storey = 0;
        int toStorey = -1;
        Rect rect;
        bool edgeRight = false;
        float landX = 0;
        float edgeX() const { return edgeRight ? rect.right : rect.left; }
    };

    struct Ladder : Object {
        int storey = 0;
        int topStorey = 0;
        float topError = 0;
        Rect rect;
        float x() const { return rect.centerX(); }
    };

    struct Door : Object {
        eng::Vec2 position;
        int storey = 0;          // the storey the door opens onto
        float spawnOffset = 0;   // x offset of a new zombie from the door
        bool fall = false;       // a zombie drops in from the door to (landX, storey line)
        float landX = 0;
        bool boss = false;
        float landingX() const { return fall ? landX : position.x; }
    };

    struct Bookcase : Object {
        eng::Vec2 position;
        int storey = 0;
        bool lying = false;
    };

    // Walls and the roof block walkers and shots; scenery only stops shots.
    struct Solid : Object {
        bool wall = false;
        Rect rect;
        int bulletDamage = 100;
        std::string hitSound;
    };

    struct HeroStart : Object {
        eng::Vec2 position;
        int storey = 0;
    };

    std::string file;  // as errors name it
    float width = 0, height = 0;
    std::vector<Floor> floors;
    std::vector<Flight> flights;
    std::vector<Pit> pits;
    std::vector<Ladder> ladders;
    std::vector<Door> doors;
    std::vector<Bookcase> bookcases;
    std::vector<Solid> solids;
    std::vector<HeroStart> heroStarts;

    int storeyCount() const { return static_cast<int>(floors.size()); }
    const Floor* floorOn(int storey) const {
        for (const Floor& f : floors)
            if (f.storey == storey) return &f;
        return nullptr;
    }
};

}  // namespace vastyn
