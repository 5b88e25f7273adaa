#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// One piercing bullet a shot, whose remaining health the weapon keeps: every
// new shot restores it for the bullets still in flight as well. Elite: a dry
// magazine refills at once in 60 % of cases, with no reload frames, no sound
// and no end of aiming, so the firing goes on.
class WeaponAutomatic : public eng::Behaviour<WeaponAutomatic, BaseWeapon> {
public:
    static constexpr float kInstantRefillChance = 60;

    // Authored settings.
    int healthBullet = 100;
    float pushForce = 1;

    void onStart() override { LogElite(); }
    void StartReloadAmmo() override;
    void ReloadAmmo() override { StandardRefill(); }

    int curentHealthBullet() const { return _curentHealthBullet; }

protected:
    void MakeDamage() override;
    int* sharedBulletHealth() override { return &_curentHealthBullet; }

private:
    int _curentHealthBullet = 0;
};

}  // namespace vastyn
