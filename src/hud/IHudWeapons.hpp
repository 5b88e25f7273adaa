#pragma once

#include "platform/core/Event.hpp"

namespace vastyn {

// What the HUD shows of the carried weapons: which one is current, the
// bullets of each, and every change of weapon. The weapon manager on
// "STATIC/Player/Weapon" implements it.
class IHudWeapons {
public:
    struct Ammo {
        int magazine = 0;  // bullets in the magazine
        int reserve = 0;   // bullets in reserve
        bool endless = false;
    };

    virtual ~IHudWeapons() = default;
    virtual int currentWeapon() const = 0;
    virtual int weaponCount() const = 0;
    // False, and `out` untouched, for an index outside the set.
    virtual bool weaponAmmo(int weapon, Ammo& out) const = 0;
    // Raised on every change of weapon, the new one already current.
    virtual eng::Event<>& switchWeaponEvent() = 0;
};

}  // namespace vastyn
