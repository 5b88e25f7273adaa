/*
 * Turns the object by elapsed time, so frame rate does not change its speed.
 */
#include "workshop/EliteStatusStar.hpp"

namespace vastyn {

void EliteStatusStar::onUpdate() {
    _z += kDegreesPerSecond * engine().time().deltaTime();
    transform().setLocalEulerAngles({0, 0, _z});
}

}  // namespace vastyn
