/*
 * Sorts the hero's exit from a zone shared by two flights into three outcomes: floor, upward
 * flight or downward flight. The side he leaves on is tested first, and the stairs switch counts
 * only on the flights' side.
 */
#include "house/StairsDoubleEnterColl.hpp"

#include "house/StairsZoneRules.hpp"

namespace vastyn {

void StairsDoubleEnterColl::onCreate() {
    if (goStairsUp) _stairsUp = goStairsUp->getComponent<IStairs>();
    if (goStairsDown) _stairsDown = goStairsDown->getComponent<IStairs>();
    _positionX = transform().position().x;
}

void StairsDoubleEnterColl::onTriggerExit(eng::Collider&) {
    // Both flights are required although one exit uses at most one of them; if either is missing,
    // the feet keep their layer.
    if (!_stairsUp || !_stairsDown || !_hero.find(engine())) return;
    // Both flights run the same way; the upward one names the side.
    if (!leftOnFlightSide(*_stairsUp, _hero.x(), _positionX))
        stayOnFloor(_hero);
    else if (_hero.switchUp())
        stepOntoFlight(_hero, layerMasks[0], false, *_stairsUp);
    else
        stepOntoFlight(_hero, layerMasks[1], true, *_stairsDown);
}

}  // namespace vastyn
