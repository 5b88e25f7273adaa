/*
 * Settles, as the hero leaves a zone at a flight's end, whether his feet go on the parent flight
 * or the floor; the subclass has its say through asksIntoFlight.
 */
#include "house/StairsEndZone.hpp"

#include "hero/PlayerInfo.hpp"
#include "house/StairsZoneRules.hpp"

namespace vastyn {

void StairsEndZone::onCreate() {
    if (eng::GameObject* flight = gameObject().parent()) _stairs = flight->getComponent<IStairs>();
    _positionX = transform().position().x;
}

void StairsEndZone::onTriggerExit(eng::Collider&) {
    // With no flight or no hero, neither outcome is applied.
    if (!_stairs || !_hero.find(engine())) return;
    if (asksIntoFlight(_hero) && leftOnFlightSide(*_stairs, _hero.x(), _positionX))
        stepOntoFlight(_hero, layerMasks[0], upStairs, *_stairs);
    else
        stayOnFloor(_hero);
}

}  // namespace vastyn
