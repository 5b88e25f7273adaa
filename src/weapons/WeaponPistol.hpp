#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// One piercing bullet a shot. Elite: one shot in five flies with a bullet
// health of 800 and passes through up to eight ordinary elements.
class WeaponPistol : public eng::Behaviour<WeaponPistol, BaseWeapon> {
public:
    static constexpr int kEliteHealthBullet = 800;
    static constexpr float kEliteChance = 20;

    // Authored settings.
    int healthBullet = 100;
    float pushForce = 1;  // the camera's kick per bullet

    // Chooses the shot, standard or elite, once.
    void onStart() override;
    void ReloadAmmo() override { StandardRefill(); }

protected:
    void MakeDamage() override;

private:
    void StandardShot();
    void EliteShot();

    void (WeaponPistol::*_shot)() = &WeaponPistol::StandardShot;
};

}  // namespace vastyn
