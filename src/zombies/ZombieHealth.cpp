/*
 * Keeps a zombie's hit points and turns damage into blood, a Hitting event or a death call on the
 * parent's body. The level bonus raises the maximum at creation, and each enabling refills from
 * it.
 */
#include "zombies/ZombieHealth.hpp"

#include "core/DataEndGame.hpp"
#include "zombies/EffectHitController.hpp"
#include "zombies/IControllableZombie.hpp"

namespace vastyn {

// With 28 percent, 100 becomes 128, and 30 becomes 38, as the 8.4 is cut to 8.
int ZombieHealth::withBonus(int value, int percent) {
    return value +
           static_cast<int>(static_cast<float>(value) / 100.0f * static_cast<float>(percent));
}

void ZombieHealth::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _iControllZombie = parent->getComponent<IControllableZombie>();
    if (eng::GameObject* camera = engine().find("Main Camera"))
        _effectHitController = camera->getComponent<EffectHitController>();
    const auto* data = engine().componentAt<DataEndGame>("Data");
    _percentBonus = (data ? data->numberLevel : 0) * kBonusPerLevel;
    // The setting itself is overwritten, so this must run just once per object.
    health = withBonus(health, _percentBonus);
}

void ZombieHealth::onEnable() {
    _currentHealth = health;
}

void ZombieHealth::TakingDamage(int damage, bool head, eng::Vec2 posHit, eng::Vec2 direction) {
    IControllableZombie* body = _iControllZombie.get();
    if (body && body->death()) return;
    _currentHealth -= damage;
    if (_effectHitController) _effectHitController->ActivateEffectBlood(posHit, direction);
    if (_currentHealth > 0) {
        Hitting.raise();
        return;
    }
    // Without a body there is nothing to kill; the points stay at or below zero.
    if (!body) return;
    // The death event comes before the headshot event.
    body->Death(head);
    if (head) body->Headshot();
}

void ZombieHealth::DeathBookcase() {
    if (_iControllZombie && !_iControllZombie->death()) _iControllZombie->DeathBookcase();
}

}  // namespace vastyn
