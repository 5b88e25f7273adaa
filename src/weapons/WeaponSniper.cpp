/*
 * Fires StandardShot every time, and the elite shot may add a second bullet started with false as
 * its last argument. OnBulletHit heals for primary bullets alone, by an amount fixed in onStart.
 */
#include "weapons/WeaponSniper.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerHealth.hpp"

namespace vastyn {

void WeaponSniper::onStart() {
    LogElite();
    _playerHealth = engine().componentAt<PlayerHealth>(hero::kPlayer);
    _regenHealth = _playerHealth ? healPerkAmount(_playerHealth->health) : 0;
    _shot = eliteStatus() ? &WeaponSniper::EliteShot : &WeaponSniper::StandardShot;
}

void WeaponSniper::MakeDamage() {
    BaseWeapon::MakeDamage();
    (this->*_shot)();
}

void WeaponSniper::StandardShot() {
    startSequence(CoroutineBullet(healthBullet, pushForce, true));
}

void WeaponSniper::EliteShot() {
    StandardShot();
    // The chance is drawn once per shot, after the first bullet has been started.
    if (engine().random().chance(kSecondBulletChance))
        startSequence(CoroutineBullet(healthBullet, pushForce, false));
}

void WeaponSniper::OnBulletHit(bool tagE, bool primary) {
    if (primary && tagE) HealPerk(_playerHealth.get(), _regenHealth, kHealChance);
}

}  // namespace vastyn
