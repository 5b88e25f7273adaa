/*
 * Resolves the door's floor and turns positionSpawn into a world point unless the door falls.
 */
#include "house/Door.hpp"

#include "house/IPlatform.hpp"

namespace vastyn {

void Door::onStart() {
    if (goPlatform)
        if (auto* p = goPlatform->getComponent<IPlatform>()) _platform = p->getNumberPlatform();
    _positionDoor = transform().position().xy();
    if (!fall) positionSpawn += _positionDoor;
}

}  // namespace vastyn
