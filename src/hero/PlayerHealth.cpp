/*
 * Keeps the hero's hit points and reports each change to the health bar. Damage passes the
 * resistance check, then either lowers the bar or runs the death branch, which the death flag
 * closes until Reborn opens it again.
 */
#include "hero/PlayerHealth.hpp"

#include <algorithm>

#include "core/SoundsController.hpp"
#include "hud/IHealthBarr.hpp"

namespace vastyn {

void PlayerHealth::onCreate() {
    if (eng::GameObject* o = engine().find(kHealthBarrPath)) _uiHealthBarrController = o->getComponent<IHealthBarr>();
    _soundsController = engine().componentAt<SoundsController>("Sounds");
}

void PlayerHealth::onEnable() { _currentHealth = health; }

void PlayerHealth::TakingDamage(int damage) {
    if (_damageResist) return;
    _currentHealth -= damage;
    if (_soundsController) _soundsController->PlayOneShot(clipTakingDamage, 1.0f);
    if (_currentHealth > 0) {
        if (_uiHealthBarrController) _uiHealthBarrController->UpdateHealthBarrMinus(health, _currentHealth);
        return;
    }
    _currentHealth = 0;
    // A dead hero still groans at every hit, but dies only once.
    if (_death) return;
    // Set before the event is raised, so a hit dealt by a listener cannot start a second death.
    _death = true;
    eventDeathVastyn.raise();
    if (_uiHealthBarrController) _uiHealthBarrController->UpdateHealthBarrMinus(health, 0);
    engine().time().setTimeScale(0);
}

void PlayerHealth::RegenHealth(int value) {
    // Healing 25 at 90 of 100 stops at 100.
    _currentHealth = std::clamp(_currentHealth + value, 0, health);
    if (_uiHealthBarrController) _uiHealthBarrController->UpdateHealthBarrPlus(health, _currentHealth);
}

void PlayerHealth::Reborn() {
    // The time scale is not touched here.
    _death = false;
    _currentHealth = health;
    if (_uiHealthBarrController) _uiHealthBarrController->UpdateHealthBarrPlus(health, health);
}

}  // namespace vastyn
