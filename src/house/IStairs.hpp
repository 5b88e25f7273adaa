#pragma once

#include "house/Vector2Int.hpp"

namespace vastyn {

class IFallStairs;
class PlayerInfo;

// A way between two floors: an ordinary flight, or a one-way drop through a pit.
class IStairs {
public:
    virtual ~IStairs() = default;
    virtual float posXCenter() const = 0;
    virtual float posXEnter() const = 0;
    virtual int numberStairs() const = 0;
    virtual bool leftStairs() const = 0;
    virtual PlayerInfo* playerInfo() const = 0;
    virtual bool fall() const = 0;
    // x: lower floor (-1 for a drop), y: upper floor (where a drop begins).
    virtual Vector2Int getPlatforms() const = 0;
    // None for an ordinary flight.
    virtual IFallStairs* getIFallStairs() const = 0;
};

}  // namespace vastyn
