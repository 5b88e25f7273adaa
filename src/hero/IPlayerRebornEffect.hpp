#pragma once

namespace vastyn {

// The blinking after a revival. The hero's animation implements it.
class IPlayerRebornEffect {
public:
    virtual ~IPlayerRebornEffect() = default;
    virtual void StartRebornEffect() = 0;
};

}  // namespace vastyn
