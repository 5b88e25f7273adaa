/*
 * Passes the contact circle's touches with objects tagged "B" to the IControllableZombie found on
 * the parent at creation; without one, touches are ignored.
 */
#include "zombies/ZombieContact.hpp"

#include "platform/physics/Collider.hpp"
#include "zombies/IControllableZombie.hpp"

namespace vastyn {

void ZombieContact::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _iControllableZombie = parent->getComponent<IControllableZombie>();
}

void ZombieContact::onCollisionEnter(eng::Collider& other) {
    if (_iControllableZombie && other.gameObject().compareTag("B"))
        _iControllableZombie->ContactBookcase(other);
}

}  // namespace vastyn
