/*
 * Moves the hero from one floor to the other at the landing, changing feet layer, flight half and
 * current floor together so that they agree.
 */
#include "house/StaitsCenterColl.hpp"

#include "hero/PlayerInfo.hpp"

namespace vastyn {

void StaitsCenterColl::onCreate() {
    if (eng::GameObject* flight = gameObject().parent()) _stairs = flight->getComponent<Stairs>();
}

void StaitsCenterColl::onTriggerExit(eng::Collider&) {
    if (!_stairs || !_hero.find(engine())) return;
    PlayerInfo& info = _hero.info();
    // For the pair (0, 1), switch up sets floor 1 and otherwise floor 0; his position is not
    // looked at.
    if (_hero.switchUp()) {
        _hero.setFeetLayer(layerMasks[0]);
        info.onUpStairs = true;
        info.setCurrentPlatform(upPlatform());
    } else {
        _hero.setFeetLayer(layerMasks[1]);
        info.onUpStairs = false;
        info.setCurrentPlatform(downPlatform());
    }
}

}  // namespace vastyn
