/*
 * Turns a collision during the hero's somersault into the end of that roll and, if the obstacle is
 * tagged "B", into a press of the action button.
 */
#include "hero/PlayerContact.hpp"

#include "hero/IPlayerAction.hpp"
#include "hud/ButtonAction.hpp"
#include "hud/ControlsPaths.hpp"

namespace vastyn {

void PlayerContact::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _playerAction = parent->getComponent<IPlayerAction>();
}

void PlayerContact::onStart() {
    if (!buttonAction)
        if (eng::GameObject* o = engine().find(controls::kButtonAction))
            buttonAction = o->getComponent<ButtonAction>();
    // Second try, for a parent whose action component was not there yet in onCreate.
    if (!_playerAction)
        if (eng::GameObject* parent = gameObject().parent())
            _playerAction = parent->getComponent<IPlayerAction>();
}

void PlayerContact::remapRefs(eng::RefRemap& remap) {
    remap(buttonAction);
}

void PlayerContact::onCollisionEnter(eng::Collider& other) {
    if (!_playerAction || !_playerAction->somersault()) return;
    const bool bookcase = other.gameObject().compareTag("B");
    // Stop first, so that the button acts only after the roll was told to end.
    _playerAction->StopSomersault();
    if (bookcase && buttonAction) buttonAction->Action();
}

}  // namespace vastyn
