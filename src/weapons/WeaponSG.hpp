#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// One piercing bullet a shot, as the pistol. Elite: each hit on an enemy
// (a collider tagged "E") heals the hero by 5 % of his health in 8 % of cases.
class WeaponSG : public eng::Behaviour<WeaponSG, BaseWeapon> {
public:
    static constexpr float kHealChance = 8;

    // Authored settings.
    int healthBullet = 100;
    float pushForce = 1;

    // Finds the hero's health and chooses the shot, once.
    void onStart() override;
    void ReloadAmmo() override { StandardRefill(); }

    int regenHealth() const { return _regenHealth; }

protected:
    void MakeDamage() override;
    void OnBulletHit(bool tagE, bool primary) override;

private:
    eng::Ref<PlayerHealth> _playerHealth;
    int _regenHealth = 0;
    bool _healingShot = false;
};

}  // namespace vastyn
