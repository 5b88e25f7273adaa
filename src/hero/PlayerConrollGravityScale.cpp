#include "hero/PlayerConrollGravityScale.hpp"

#include "hero/Player.hpp"

namespace vastyn {

void PlayerConrollGravityScale::onCreate() {
    if (eng::GameObject* parent = gameObject().parent()) _player = parent->getComponent<Player>();
}

void PlayerConrollGravityScale::onCollisionStay(eng::Collider&) {
    if (_player && _player->rigid()) _player->rigid()->setGravityScale(0);
}

void PlayerConrollGravityScale::onCollisionExit(eng::Collider&) {
    // Another contact that remains sets it back to 0 at its next stay.
    if (_player && _player->rigid())
        _player->rigid()->setGravityScale(_player->currentMaxGravityScale());
}

}  // namespace vastyn
