#include "core/GameInterfaceSounds.hpp"

namespace vastyn {

void GameInterfaceSounds::onCreate() {
    if (eng::GameObject* sounds = engine().find("Sounds"))
        _soundsController = sounds->getComponent<SoundsController>();
}

}  // namespace vastyn
