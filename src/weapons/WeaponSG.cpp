/*
 * Fires a single piercing bullet per shot; onStart fixes the elite flag and the size of a heal,
 * which later changes to the hero's health do not alter.
 */
#include "weapons/WeaponSG.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerHealth.hpp"

namespace vastyn {

void WeaponSG::onStart() {
    LogElite();
    _playerHealth = engine().componentAt<PlayerHealth>(hero::kPlayer);
    _regenHealth = _playerHealth ? healPerkAmount(_playerHealth->health) : 0;
    _healingShot = eliteStatus();
}

void WeaponSG::MakeDamage() {
    BaseWeapon::MakeDamage();
    startSequence(CoroutineBullet(healthBullet, pushForce, true));
}

void WeaponSG::OnBulletHit(bool tagE, bool) {
    if (_healingShot && tagE) HealPerk(_playerHealth.get(), _regenHealth, kHealChance);
}

}  // namespace vastyn
