/*
 * Keeps a zombie's stair state and moves its legs between collision layers; entering a flight sets
 * only the flag, and the layer changes once a half is reported.
 */
#include "zombies/ZombieStairsController.hpp"

#include "house/IStairs.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

void ZombieStairsController::EnterStairs() {
    _onStairs = true;
}

void ZombieStairsController::ExitStairs() {
    _onStairs = false;
    setLegsLayer(layerDefault);
}

void ZombieStairsController::UpStairs() {
    _onUpStairs = true;
    setLegsLayer(layerUpperStairs);
}

void ZombieStairsController::DownStairs() {
    _onUpStairs = false;
    setLegsLayer(layerDownerStairs);
}

void ZombieStairsController::findLegs() {
    _goLegs = gameObject().findChild(zombie::kLegs);
}

void ZombieStairsController::setLegsLayer(int layer) {
    if (_goLegs) _goLegs->setLayer(layer);
}

// For platforms (1, 2), 1 gives 2 and 2 gives 1; a floor that is neither gives x.
int ZombieStairsController::farEnd(const IStairs& stairs, int platform) {
    const Vector2Int p = stairs.getPlatforms();
    return platform == p.x ? p.y : p.x;
}

}  // namespace vastyn
