#pragma once

#include "platform/core/Math.hpp"

namespace vastyn {

// Everything a shot can hit: zombie hit areas, the boss's, and the house's
// scenery. The shooter finds it through ListElementsForHitting by collider.
class IControllableHitting {
public:
    virtual ~IControllableHitting() = default;
    // One bullet's damage at world point posHit, flying along direction (a unit
    // vector). Returns how much of the bullet's strength this element absorbs.
    virtual int Hit(int damage, eng::Vec2 posHit, eng::Vec2 direction) = 0;
    // Width and height of the element's collider: a piercing shot steps past it by this much.
    virtual eng::Vec2 SizeCollider() const = 0;
    // A falling bookcase lands on the element (never a shot).
    virtual void DeathBookcase() = 0;
};

}  // namespace vastyn
