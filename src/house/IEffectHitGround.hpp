#pragma once

#include "platform/core/Math.hpp"

namespace vastyn {

// The hit marks scenery shows where a shot lands. The hit effect pool on the
// main camera implements it.
class IEffectHitGround {
public:
    virtual ~IEffectHitGround() = default;
    // A mark at pos whose x axis points back against the shot's direction.
    virtual void ActivateEffectHitGround(eng::Vec2 pos, eng::Vec2 dir) = 0;
};

}  // namespace vastyn
