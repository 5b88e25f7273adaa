#pragma once

#include "platform/core/Math.hpp"

namespace vastyn {

// The extra data of a drop through a pit: where the faller lands.
class IFallStairs {
public:
    virtual ~IFallStairs() = default;
    virtual eng::Vec2 getEndPos() const = 0;
    virtual int fallPlatform() const = 0;
};

}  // namespace vastyn
