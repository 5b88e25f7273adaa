/*
 * Takes the marker's position at each enable as the centre, then has workshopDrift move it by a
 * step scaled to the frame time.
 */
#include "workshop/UpgradeElement.hpp"

#include "workshop/WorkshopDrift.hpp"

namespace vastyn {

void UpgradeElement::onEnable() {
    _rest = transform().localPosition();
}

void UpgradeElement::onUpdate() {
    workshopDrift(transform(), _rest, _target, _newTarget, kDriftRange,
                  kDriftSpeed * engine().time().deltaTime(), engine().random());
}

}  // namespace vastyn
