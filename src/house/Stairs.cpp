/*
 * Registers a flight, records the two floors it joins and works out where its landing and entry
 * lie.
 */
#include "house/Stairs.hpp"

#include "house/IPlatform.hpp"
#include "house/ManagerStairs.hpp"
#include "house/PlayerInfoLink.hpp"

namespace vastyn {

void Stairs::onCreate() {
    _playerInfo = findPlayerInfo(engine());
    _numberStairs = engine().find("_Game")->getComponent<ManagerStairs>()->AddStairs(this);
    // Lower floor in x, upper in y. Both must be numbered by now, which the execution orders
    // arrange: floors at -200, flights at -100.
    _platforms = {goPlatformDown->getComponent<IPlatform>()->getNumberPlatform(),
                  goPlatformUp->getComponent<IPlatform>()->getNumberPlatform()};
}

void Stairs::onStart() {
    float x = transform().position().x;
    // With x = 10, distanceForCenter 2 and distanceForEnter 1, a left flight gets centre 8 and
    // entry 11, any other centre 12 and entry 9.
    if (_leftStairs) {
        _posXCenter = x - distanceForCenter;
        _posXEnter = x + distanceForEnter;
    } else {
        _posXCenter = x + distanceForCenter;
        _posXEnter = x - distanceForEnter;
    }
}

void Stairs::remapRefs(eng::RefRemap& remap) {
    remap(goPlatformDown);
    remap(goPlatformUp);
}

}  // namespace vastyn
