#pragma once

namespace vastyn {

// The hero's reload as the attack joystick sees it: touching the joystick
// during a reload cuts the reload short. The hero's animation implements it.
class IReloadAnimation {
public:
    virtual ~IReloadAnimation() = default;
    virtual bool reloadAmmo() const = 0;
    virtual void StopReloadAmmo() = 0;
};

}  // namespace vastyn
