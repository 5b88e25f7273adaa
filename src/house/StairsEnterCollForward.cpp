#include "house/StairsEnterCollForward.hpp"

#include "house/StairsZoneRules.hpp"

namespace vastyn {

void StairsEnterCollForward::onCreate() {
    if (eng::GameObject* flight = gameObject().parent()) _stairs = flight->getComponent<IStairs>();
    _positionX = transform().position().x;
}

void StairsEnterCollForward::onTriggerExit(eng::Collider&) {
    if (!_stairs || !_hero.find(engine())) return;
    // At the foot the way in is up, at the top it is down.
    const bool asksIn = upStairs ? !_hero.switchUp() : _hero.switchUp();
    if (asksIn && leftOnFlightSide(*_stairs, _hero.x(), _positionX))
        stepOntoFlight(_hero, layerMasks[0], upStairs, *_stairs);
    else
        stayOnFloor(_hero);
}

}  // namespace vastyn
