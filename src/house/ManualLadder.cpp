/*
 * Ties a ladder zone to the action button: entering arms the button with a callback that runs the
 * subclass's Climb, and leaving disarms it. The highlight goes on and off with it.
 */
#include "house/ManualLadder.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerAction.hpp"
#include "house/IPlatform.hpp"
#include "hud/ButtonAction.hpp"

namespace vastyn {

void ManualLadder::findPlayerAction() {
    // Searches only while the reference is empty, so calling this on every entry is cheap.
    if (_playerAction) return;
    if (eng::GameObject* player = engine().find(hero::kPlayer)) _playerAction = player->getComponent<PlayerAction>();
}

void ManualLadder::onStart() {
    findPlayerAction();
    // The highlight's renderer is on a sibling of this zone, found through the common parent.
    if (eng::GameObject* parent = gameObject().parent())
        if (eng::GameObject* o = parent->findChild("SpriteRenderer")) _spriteRendererLadder = o->getComponent<eng::SpriteRenderer>();
    // Floors take their numbers in onCreate, so the number is read here; with no floor object it
    // stays -1.
    if (goPlatrofm)
        if (auto* p = goPlatrofm->getComponent<IPlatform>()) _platform = p->getNumberPlatform();
}

void ManualLadder::onTriggerEnter(eng::Collider&) {
    findPlayerAction();
    if (_playerAction && _playerAction->buttonAction) {
        // The button may outlive the zone (a level torn down): hold it by a checked reference.
        eng::Ref<ManualLadder> self(this);
        _playerAction->buttonAction->ActivateButton([self] {
            // Checked again at the press, since the zone or the hero may have gone since the
            // callback was stored.
            if (self && self->_playerAction) self->Climb(*self->_playerAction);
        });
    }
    if (_spriteRendererLadder) _spriteRendererLadder->setSprite(spriteSelectLadder);
}

void ManualLadder::onTriggerExit(eng::Collider&) {
    if (_playerAction && _playerAction->buttonAction) _playerAction->buttonAction->InactiveButton();
    if (_spriteRendererLadder) _spriteRendererLadder->setSprite(nullptr);
}

}  // namespace vastyn
