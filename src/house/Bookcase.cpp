#include "house/Bookcase.hpp"

#include <algorithm>

#include "core/SoundsController.hpp"
#include "hero/PlayerAction.hpp"
#include "house/BookcaseParts.hpp"
#include "hud/ButtonAction.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/ListElementsForHitting.hpp"

namespace vastyn {

void Bookcase::onStart() {
    _spriteRenderer = gameObject().getComponentInChildren<eng::SpriteRenderer>(true);
    findPlayerAction();
    if (eng::GameObject* c = gameObject().findChild(bookcase::kCollision))
        _collCollision = c->getComponent<eng::BoxCollider2D>();
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    _collTriger = gameObject().getComponent<eng::BoxCollider2D>();
    _listElementsForHitting = engine().componentAt<ListElementsForHitting>("_Game");
    if (_collCollision) _collCollision->setEnabled(false);
    _posX = transform().position().x;
}

void Bookcase::findPlayerAction() {
    if (!_playerAction) _playerAction = bookcase::findPlayerAction(engine());
}

void Bookcase::show(const eng::SpritePtr& sprite) {
    if (_spriteRenderer) _spriteRenderer->setSprite(sprite);
}

void Bookcase::onTriggerEnter(eng::Collider&) {
    _contact = true;
    findPlayerAction();
    if (_dropped) {
        OfferJumpOver();
        return;
    }
    show(spriteSelectBookcase);
    if (_playerAction && _playerAction->buttonAction) {
        // The button may outlive the bookcase (a level torn down): hold it by a checked reference.
        eng::Ref<Bookcase> self(this);
        _playerAction->buttonAction->ActivateButton([self] {
            if (self) self->Drop();
        });
    }
}

void Bookcase::OfferJumpOver() {
    show(spriteSelectDropBookcase);
    if (!_playerAction || !_playerAction->buttonAction) return;
    eng::Ref<Bookcase> self(this);
    _playerAction->buttonAction->ActivateButton([self] {
        if (self && self->_playerAction) self->_playerAction->JumpOver(self->_posX);
    });
}

void Bookcase::onTriggerExit(eng::Collider&) {
    _contact = false;
    show(_dropped ? (spritesDrop.empty() ? nullptr : spritesDrop.back()) : spriteStandartBookcase);
    if (_playerAction && _playerAction->buttonAction) _playerAction->buttonAction->InactiveButton();
}

void Bookcase::Drop() {
    if (_dropped || _smashed) return;
    if (_playerAction && _playerAction->buttonAction) _playerAction->buttonAction->InactiveButton();
    _fall = startSequence(DropedBookcase());
}

eng::Sequence Bookcase::DropedBookcase() {
    _dropped = true;
    const int n = static_cast<int>(spritesDrop.size());
    // Fewer frames than the impact needs would leave the case harmless and
    // walkable: it then lands on its last frame.
    const int impact = std::min(kImpactFrame, n - 1);
    if (n == 0) Impact();
    // Each frame is due a whole number of frame times after the drop, so the
    // impact comes 0.6 s in whatever the frame rate.
    const double start = engine().time().time();
    for (int i = 0; i < n; ++i) {
        show(spritesDrop[static_cast<size_t>(i)]);
        if (i == impact) Impact();
        if (i == n - 2 && _soundsController) _soundsController->PlayOneShot(clipDrop, 1.0f);
        const double due = start + (i + 1) * kFrameSeconds - engine().time().time();
        co_await eng::WaitForSeconds{std::max(0.0, due)};
    }
    if (_contact) OfferJumpOver();
}

void Bookcase::Impact() {
    // The circle lies in the middle of the fallen case, so it reaches a head
    // as well as the feet below it.
    eng::Vec2 center = transform().position().xy();
    if (_collCollision)
        center = _collCollision->transform()
                     .transformPoint({_collCollision->offset().x, _collCollision->offset().y, 0})
                     .xy();
    if (auto* world = engine().service<eng::PhysicsWorld>())
        world->overlapCircle(center, kImpactRadius, layerEnemy, _found);
    else
        _found.clear();
    for (eng::Collider* c : _found) {
        // A collider without an element of its own (a stray one on the layer) is not crushed.
        IControllableHitting* element =
            _listElementsForHitting ? _listElementsForHitting->GetIControllHitting(*c) : nullptr;
        if (element) element->DeathBookcase();
    }
    if (_collCollision) {
        bookcase::clearHeroFrom(engine(), *_collCollision);
        _collCollision->setEnabled(true);
    }
}

void Bookcase::DestroyBookcase() {
    stopAllSequences();
    _smashed = true;
    // Switching the trigger off runs its exit here, which shows the lying case:
    // the smashed one goes on after.
    if (_collCollision) _collCollision->setEnabled(false);
    if (_collTriger) _collTriger->setEnabled(false);
    show(spriteDestroyBookcase);
}

Bookcase::State Bookcase::state() const {
    if (_smashed) return State::Smashed;
    if (!_dropped) return State::Standing;
    return _fall.running() ? State::Falling : State::Lying;
}

const char* Bookcase::stateName(State s) {
    switch (s) {
        case State::Standing:
            return "standing";
        case State::Falling:
            return "falling";
        case State::Lying:
            return "lying";
        case State::Smashed:
            return "smashed";
    }
    return "standing";
}

}  // namespace vastyn
