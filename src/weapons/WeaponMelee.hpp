#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// A shot is its sound alone: it hits nothing and never runs dry.
class WeaponMelee : public eng::Behaviour<WeaponMelee, BaseWeapon> {};

}  // namespace vastyn
