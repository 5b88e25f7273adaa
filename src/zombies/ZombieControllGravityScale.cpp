#include "zombies/ZombieControllGravityScale.hpp"

#include "zombies/BaseZombie.hpp"

namespace vastyn {

void ZombieControllGravityScale::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _baseZombie = parent->getComponent<BaseZombie>();
}

void ZombieControllGravityScale::onCollisionStay(eng::Collider&) {
    if (_baseZombie) _baseZombie->SetGravityScale(0);
}

void ZombieControllGravityScale::onCollisionExit(eng::Collider&) {
    // Another contact that remains sets it back to 0 at its next stay.
    if (_baseZombie) _baseZombie->SetGravityScale(_baseZombie->currentMaxGravityScale());
}

}  // namespace vastyn
