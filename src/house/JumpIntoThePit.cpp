/*
 * Offers the pit jump on the action button when a collider enters the zone and withdraws it on
 * exit. The player lookup is tried at start and again on activation until it succeeds; without a
 * player or button, entering does nothing.
 */
#include "house/JumpIntoThePit.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerAction.hpp"
#include "house/IPlatform.hpp"
#include "hud/ButtonAction.hpp"

namespace vastyn {

void JumpIntoThePit::findPlayerAction() {
    if (_playerAction) return;
    if (eng::GameObject* player = engine().find(hero::kPlayer)) _playerAction = player->getComponent<PlayerAction>();
}

void JumpIntoThePit::onStart() {
    findPlayerAction();
    if (goPlatform)
        if (auto* p = goPlatform->getComponent<IPlatform>()) _platform = p->getNumberPlatform();
}

void JumpIntoThePit::onTriggerEnter(eng::Collider&) { ActivateAction(); }

void JumpIntoThePit::ActivateAction() {
    findPlayerAction();
    if (!_playerAction || !_playerAction->buttonAction) return;
    // The press comes after this call returns, so the callback checks again that the zone and the
    // player's action still exist.
    eng::Ref<JumpIntoThePit> self(this);
    _playerAction->buttonAction->ActivateButton([self] {
        if (self && self->_playerAction) self->_playerAction->JumpIntoThePit(self->p1, self->p2, self->_platform);
    });
}

void JumpIntoThePit::onTriggerExit(eng::Collider&) {
    if (_playerAction && _playerAction->buttonAction) _playerAction->buttonAction->InactiveButton();
}

}  // namespace vastyn
