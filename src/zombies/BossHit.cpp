/*
 * Looks up the parent's health at creation and registers its own collider in the hit list. A hit
 * then runs in order: damage to the health, the bar redrawn from what is left, the sound, and the
 * return value.
 */
#include "zombies/BossHit.hpp"

#include "core/SoundsController.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "zombies/StartBoss.hpp"
#include "zombies/UIBossHealthBarrController.hpp"
#include "zombies/ZombieHealth.hpp"

namespace vastyn {

void BossHit::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _zombieHealth = parent->getComponent<ZombieHealth>();
    _startBoss = engine().componentAt<StartBoss>("LevelData");
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    // A box found here overrides the authored sizeCollider.
    if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) sizeCollider = box->size();
    auto* list = engine().componentAt<ListElementsForHitting>("_Game");
    if (auto* collider = gameObject().getComponent<eng::Collider>(); list && collider)
        list->SetIControllHitting(*collider, *this);
}

int BossHit::Hit(int damage, eng::Vec2 posHit, eng::Vec2 direction) {
    if (ZombieHealth* health = _zombieHealth.get()) {
        // The scaled damage is cut to a whole number: 25 with a coefDamage of 1.5 takes 37.
        health->TakingDamage(static_cast<int>(coefDamage * static_cast<float>(damage)), head,
                             posHit, direction);
        UIBossHealthBarrController* bar =
            _startBoss ? _startBoss->uiBossHealthBarrController() : nullptr;
        // Without the casts, 30 of 200 would divide to 0 instead of 0.15; a health of 0 skips the
        // bar.
        if (bar && health->health > 0)
            bar->UpdateFillAmountValue(static_cast<float>(health->currentHealth()) /
                                       static_cast<float>(health->health));
    }
    if (_soundsController) _soundsController->PlayOneShot(clipHit, 1);
    return bulletDamage;
}

}  // namespace vastyn
