#pragma once

namespace vastyn {

// What the attack joystick asks the weapons before it lets the player aim: the
// bullets left in the current weapon's magazine. The weapon manager implements it.
class IAttackMagazine {
public:
    virtual ~IAttackMagazine() = default;
    virtual int currentBulletsInMagazine() const = 0;
};

}  // namespace vastyn
