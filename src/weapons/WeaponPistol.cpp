/*
 * Fires one piercing bullet per shot through a member-function pointer that onStart sets from the
 * elite status, so MakeDamage itself does not ask which shot is due.
 */
#include "weapons/WeaponPistol.hpp"

namespace vastyn {

void WeaponPistol::onStart() {
    LogElite();
    _shot = eliteStatus() ? &WeaponPistol::EliteShot : &WeaponPistol::StandardShot;
}

void WeaponPistol::MakeDamage() {
    BaseWeapon::MakeDamage();
    (this->*_shot)();
}

void WeaponPistol::StandardShot() {
    startSequence(CoroutineBullet(healthBullet, pushForce, true));
}

void WeaponPistol::EliteShot() {
    const int health = engine().random().chance(kEliteChance) ? kEliteHealthBullet : healthBullet;
    startSequence(CoroutineBullet(health, pushForce, true));
}

}  // namespace vastyn
