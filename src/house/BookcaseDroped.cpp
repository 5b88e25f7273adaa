/*
 * Offers the jump over a bookcase that lies from the start, while something is inside its trigger.
 * Entering highlights the case and gives the action button a callback; leaving restores the plain
 * sprite and withdraws the offer. Smashing switches both colliders off.
 */
#include "house/BookcaseDroped.hpp"

#include "hero/PlayerAction.hpp"
#include "house/BookcaseParts.hpp"
#include "hud/ButtonAction.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

void BookcaseDroped::onStart() {
    _spriteRenderer = gameObject().getComponentInChildren<eng::SpriteRenderer>(true);
    _playerAction = bookcase::findPlayerAction(engine());
    if (eng::GameObject* c = gameObject().findChild(bookcase::kCollision))
        _collCollision = c->getComponent<eng::BoxCollider2D>();
    _collTriger = gameObject().getComponent<eng::BoxCollider2D>();
    _posX = transform().position().x;
}

void BookcaseDroped::show(const eng::SpritePtr& sprite) {
    if (_spriteRenderer) _spriteRenderer->setSprite(sprite);
}

void BookcaseDroped::onTriggerEnter(eng::Collider&) {
    // The hero may not have been in the scene at onStart, so he is looked up again.
    if (!_playerAction) _playerAction = bookcase::findPlayerAction(engine());
    show(spriteSelectDropBookcase);
    if (!_playerAction || !_playerAction->buttonAction) return;
    // The button keeps this callback, so it holds a checked reference in case the bookcase goes
    // first.
    eng::Ref<BookcaseDroped> self(this);
    _playerAction->buttonAction->ActivateButton([self] {
        if (self && self->_playerAction) self->_playerAction->JumpOver(self->_posX);
    });
}

void BookcaseDroped::onTriggerExit(eng::Collider&) {
    show(spriteDrop);
    if (_playerAction && _playerAction->buttonAction) _playerAction->buttonAction->InactiveButton();
}

void BookcaseDroped::DestroyBookcase() {
    stopAllSequences();
    _smashed = true;
    // The trigger's exit runs inside this and shows the lying case again.
    if (_collCollision) _collCollision->setEnabled(false);
    // The same exit also takes the jump off the action button.
    if (_collTriger) _collTriger->setEnabled(false);
    show(spriteDestroyBookcase);
}

}  // namespace vastyn
