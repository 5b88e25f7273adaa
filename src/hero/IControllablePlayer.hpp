#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The narrow way the controller drives the hero's body.
class IControllablePlayer {
public:
    virtual ~IControllablePlayer() = default;
    virtual eng::Transform& thisTransform() = 0;
    virtual eng::Vec2 posVec2() const = 0;
    virtual eng::Vec3 posVec3() const = 0;
    virtual void Move(float speed, eng::Vec2 direction) = 0;
};

}  // namespace vastyn
