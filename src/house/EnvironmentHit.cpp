/*
 * Answers shots that land on the house with an effect and a sound, after entering its collider in
 * the hit registry at start.
 */
#include "house/EnvironmentHit.hpp"

#include "core/SoundsController.hpp"
#include "house/IEffectHitGround.hpp"
#include "platform/physics/Collider.hpp"
#include "weapons/ListElementsForHitting.hpp"

namespace vastyn {

void EnvironmentHit::onStart() {
    if (eng::GameObject* camera = engine().find("Main Camera"))
        _effectHitController = camera->getComponent<IEffectHitGround>();
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    auto* list = engine().componentAt<ListElementsForHitting>("_Game");
    auto* collider = gameObject().getComponent<eng::Collider>();
    if (list && collider) list->SetIControllHitting(*collider, *this);
}

int EnvironmentHit::Hit(int, eng::Vec2 posHit, eng::Vec2 direction) {
    if (_effectHitController) _effectHitController->ActivateEffectHitGround(posHit, direction);
    if (_soundsController) _soundsController->PlayOneShot(clipHit, 1.0f);
    // This is the strength taken from the shot, not damage done: nothing here wears down, so each
    // hit returns the same value.
    return bulletDamage;
}

}  // namespace vastyn
