#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// One piercing bullet a shot; each hit on an enemy (a collider tagged "E")
// heals the hero by 5 % of his health in 5 % of cases. Elite: one shot in
// five fires a second bullet in the same frame, with its own spread, which
// heals nobody and spends nothing.
class WeaponSniper : public eng::Behaviour<WeaponSniper, BaseWeapon> {
public:
    static constexpr float kHealChance = 5;
    static constexpr float kSecondBulletChance = 20;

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
    void StandardShot();
    void EliteShot();

    void (WeaponSniper::*_shot)() = &WeaponSniper::StandardShot;
    eng::Ref<PlayerHealth> _playerHealth;
    int _regenHealth = 0;
};

}  // namespace vastyn
