/*
 * Joins one hit area to the zombie's health: it registers its collider in ListElementsForHitting,
 * then scales incoming damage and passes it to the parent's ZombieHealth.
 */
#include "zombies/ZombieHit.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "zombies/ZombieHealth.hpp"

namespace vastyn {

void ZombieHit::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _zombieHealth = parent->getComponent<ZombieHealth>();
    auto* box = gameObject().getComponent<eng::BoxCollider2D>();
    if (box) sizeCollider = box->size();
    auto* list = engine().componentAt<ListElementsForHitting>("_Game");
    if (auto* collider = gameObject().getComponent<eng::Collider>(); list && collider)
        list->SetIControllHitting(*collider, *this);
}

void ZombieHit::onStart() {
    // Done at start, not in onCreate, because percentBonus is worked out in
    // ZombieHealth::onCreate.
    if (_zombieHealth)
        bulletDamage = ZombieHealth::withBonus(bulletDamage, _zombieHealth->percentBonus());
}

int ZombieHit::Hit(int damage, eng::Vec2 posHit, eng::Vec2 direction) {
    // The product is truncated: 25 at a coefficient of 1.5 gives 37.
    if (_zombieHealth)
        _zombieHealth->TakingDamage(static_cast<int>(coefDamage * static_cast<float>(damage)), head,
                                    posHit, direction);
    return bulletDamage;
}

void ZombieHit::DeathBookcase() {
    if (_zombieHealth) _zombieHealth->DeathBookcase();
}

}  // namespace vastyn
