#include "core/ReloadScene.hpp"

namespace vastyn {

void ReloadScene::StartReloadScene() {
    // Leaving a paused level this way must not freeze the menu's fade.
    engine().time().setTimeScale(1);
    engine().loadScene(0);
}

}  // namespace vastyn
