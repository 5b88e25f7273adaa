/*
 * Adds a piercing bullet to the base shot, and gives an elite weapon a chance to skip the base
 * reload.
 */
#include "weapons/WeaponAutomatic.hpp"

namespace vastyn {

void WeaponAutomatic::MakeDamage() {
    BaseWeapon::MakeDamage();
    _curentHealthBullet = healthBullet;
    startSequence(CoroutineBullet(healthBullet, pushForce, true));
}

void WeaponAutomatic::StartReloadAmmo() {
    // The chance is drawn last, so a reload that cannot start uses no random number.
    if (eliteStatus() && !reloadRunning() && reloadPossible() &&
        engine().random().chance(kInstantRefillChance)) {
        ReloadAmmo();
        return;
    }
    BaseWeapon::StartReloadAmmo();
}

}  // namespace vastyn
