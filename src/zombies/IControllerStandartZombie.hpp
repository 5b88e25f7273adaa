#pragma once

#include "platform/core/Math.hpp"

namespace vastyn {

// The standard body's drop into a pit or through a hatch: it steps in along
// direction, flies straight to endPosition and climbs out.
class IControllerStandartZombie {
public:
    virtual ~IControllerStandartZombie() = default;
    virtual void Fall(eng::Vec2 direction, eng::Vec2 endPosition) = 0;
};

}  // namespace vastyn
