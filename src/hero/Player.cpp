/*
 * Gathers the hero's components on creation, then turns movement calls into a rigid body velocity
 * and a facing. PlayerController is handed this object as the body it controls. GameManager's
 * revival event runs Reborn, which refills energy and health and starts a timed spell of damage
 * resistance. A lookup may find nothing, so the pointers are tested before use.
 */
#include "hero/Player.hpp"

#include "core/GameManager.hpp"
#include "core/SoundsController.hpp"
#include "hero/IPlayerEnergy.hpp"
#include "hero/IPlayerHealth.hpp"
#include "hero/IPlayerRebornEffect.hpp"
#include "hero/PlayerController.hpp"

namespace vastyn {

void Player::onCreate() {
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    eng::GameObject& self = gameObject();
    _rigid = self.getComponent<eng::Rigidbody2D>();
    _playerController = self.getComponent<PlayerController>();
    _playerAnimation = self.getComponent<IPlayerRebornEffect>();
    _playerHealth = self.getComponent<IPlayerHealth>();
    _playerEnergy = self.getComponent<IPlayerEnergy>();
    if (eng::GameObject* legs = self.findChild("Legs"))
        _collLegs = legs->getComponent<eng::CircleCollider2D>();
    if (eng::GameObject* contact = self.findChild("Contact"))
        _collContact = contact->getComponent<eng::CircleCollider2D>();
    if (_playerController) _playerController->SetIPlayerControllable(this);
}

void Player::onStart() {
    eng::GameObject* game = engine().find("_Game");
    if (auto* manager = game ? game->getComponent<GameManager>() : nullptr)
        manager->eventReborn.subscribe(this, [this] { Reborn(); });
}

void Player::Move(float speed, eng::Vec2 direction) {
    if (_rigid) _rigid->setVelocity({direction.x * speed, direction.y * speed});
    // A zero x keeps the last facing, so stopping or running straight up doesn't turn him. The new
    // facing is stored first because Flip reads it.
    if (direction.x != 0 && direction.x != _directionXOfView) {
        _directionXOfView = direction.x;
        Flip();
    }
}

void Player::Flip() {
    // A half turn about the vertical axis mirrors him and everything he carries.
    const eng::Vec3 e = transform().eulerAngles();
    // The turn is added to the current yaw: from 0, a facing of -1 gives -180, and a later 1 adds
    // 180 to undo it.
    transform().setEulerAngles({0, e.y + _directionXOfView * 180.0f, 0});
}

void Player::Reborn() {
    if (_playerEnergy) _playerEnergy->FillEnergy();
    if (_playerHealth) {
        _playerHealth->Reborn();
        // Stays on until RebornEffect clears it 3.5 seconds later.
        _playerHealth->setDamageResist(true);
    }
    if (_playerAnimation) _playerAnimation->StartRebornEffect();
    startSequence(RebornEffect());
}

eng::Sequence Player::RebornEffect() {
    co_await eng::WaitForSeconds{kRebornResist};
    if (_playerHealth) _playerHealth->setDamageResist(false);
}

}  // namespace vastyn
