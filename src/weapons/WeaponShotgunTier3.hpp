#pragma once

#include "weapons/WeaponShotgun.hpp"

namespace vastyn {

// The shotgun's fan with a magazine reloaded whole, always from the reserve;
// letting go of the trigger reloads nothing.
class WeaponShotgunTier3 : public eng::Behaviour<WeaponShotgunTier3, WeaponShotgun> {
public:
    void EndAttack() override { BaseWeapon::EndAttack(); }
    void ReloadAmmo() override;
};

}  // namespace vastyn
