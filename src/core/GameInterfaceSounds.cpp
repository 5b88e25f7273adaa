/*
 * Looks up the controller on "Sounds" once, at creation, for later callers.
 */
#include "core/GameInterfaceSounds.hpp"

namespace vastyn {

void GameInterfaceSounds::onCreate() {
    _soundsController = engine().componentAt<SoundsController>("Sounds");
}

}  // namespace vastyn
