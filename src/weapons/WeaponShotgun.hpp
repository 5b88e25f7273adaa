#pragma once

#include "weapons/BaseWeapon.hpp"

namespace vastyn {

// A shot is a fan of pellets, one a frame, spaced evenly across the spread;
// pellets do not pierce, and the shell is spent after the last. It reloads a
// shell at a time, and letting go of the trigger (or switching away) starts
// topping it up. Elite: twice the reach.
class WeaponShotgun : public eng::Behaviour<WeaponShotgun, BaseWeapon> {
public:
    static constexpr float kPelletTracerWidth = 0.25f;
    static constexpr float kMissTracerWidth = 0.4f;

    // Authored settings.
    float pushForce = 1;        // the camera's kick per shot
    float killingDistance = 5;  // a pellet's reach in units
    int countShells = 1;        // pellets a shot

    // Each copy shares the damage out among its pellets and, elite, doubles its reach, once.
    void onStart() override;
    // The trigger let go: topping up begins.
    void EndAttack() override;
    // One shell in, then the next reload, until full or out of reserve.
    void ReloadAmmo() override;

protected:
    void MakeDamage() override;
    // The pellet with sideways offset s.
    void Pellet(float s);
    // The shell's end after the last pellet.
    void SpendShell();

private:
    eng::Sequence CoroutineFan();
};

}  // namespace vastyn
