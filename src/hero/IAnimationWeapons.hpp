#pragma once

#include "platform/core/Event.hpp"

namespace vastyn {

class IWeaponFrames;

// The weapon set as the hero's animation meets it: the frames of the weapon
// in his hands, and the event raised on every change of weapon. The weapon
// manager implements it; without one the body shows no weapon frames.
class IAnimationWeapons {
public:
    virtual ~IAnimationWeapons() = default;

    // None before the set is built.
    virtual const IWeaponFrames* currentWeaponFrames() const = 0;
    virtual eng::Event<>& switchWeaponEvent() = 0;
};

}  // namespace vastyn
