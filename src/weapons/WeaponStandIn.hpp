#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// The weapon type every template carries until the shots come: each shot is
// its sound alone and no bullet is spent; a reload is the standard refill.
class WeaponStandIn : public eng::Behaviour<WeaponStandIn, BaseWeapon> {
public:
    void ReloadAmmo() override { StandardRefill(); }
};

}  // namespace vastyn
