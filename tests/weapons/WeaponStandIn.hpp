#pragma once

#include "weapons/BaseWeapon.hpp"

namespace wtest {

// A test weapon whose shot is its sound alone, so no bullet is ever spent,
// and whose reload is the standard refill: the weapon model without shots.
class WeaponStandIn : public eng::Behaviour<WeaponStandIn, vastyn::BaseWeapon> {
public:
    void ReloadAmmo() override { StandardRefill(); }
};

}  // namespace wtest
