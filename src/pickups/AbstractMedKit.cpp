/*
 * Heals through the PlayerHealth found at creation, then calls the derived kind's
 * UseMedKitComplete; a refused use reaches neither step.
 */
#include "pickups/AbstractMedKit.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerHealth.hpp"

namespace vastyn {

void AbstractMedKit::onCreate() {
    _playerHealth = engine().componentAt<PlayerHealth>(hero::kPlayer);
}

void AbstractMedKit::UseMedKit() {
    PlayerHealth* health = _playerHealth.get();
    if (!health || health->death() || health->currentHealth() >= health->health) return;
    health->RegenHealth(recoverableHealth);
    UseMedKitComplete();
}

}  // namespace vastyn
