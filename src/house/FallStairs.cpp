/*
 * Registers a one-way drop with the stairs manager and resolves the floors it joins.
 */
#include "house/FallStairs.hpp"

#include "house/IPlatform.hpp"
#include "house/ManagerStairs.hpp"
#include "house/PlayerInfoLink.hpp"

namespace vastyn {

void FallStairs::onCreate() {
    _playerInfo = findPlayerInfo(engine());
    // "_Game" must already carry its ManagerStairs here, as the result is used unchecked.
    _numberStairs = engine().find("_Game")->getComponent<ManagerStairs>()->AddStairs(this);
    _iFallStairs = gameObject().getComponent<IFallStairs>();
    // The lower entry stays -1; the landing floor is kept apart in _fallPlatform.
    _platforms = {-1, goPlatformUp->getComponent<IPlatform>()->getNumberPlatform()};
    _fallPlatform = goFallPlatform->getComponent<IPlatform>()->getNumberPlatform();
}

void FallStairs::remapRefs(eng::RefRemap& remap) {
    remap(goPlatformUp);
    remap(goFallPlatform);
}

}  // namespace vastyn
