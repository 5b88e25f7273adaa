/*
 * Moves a transform one step towards a random target; the caller keeps target and newTarget
 * between calls.
 */
#include "workshop/WorkshopDrift.hpp"

namespace vastyn {

void workshopDrift(eng::Transform& t, eng::Vec3 rest, eng::Vec3& target, bool& newTarget,
                   float range, float step, eng::Random& random) {
    if (newTarget) {
        const float x = random.range(-range, range);
        const float y = random.range(-range, range);
        target = {rest.x + x, rest.y + y, 0};
        newTarget = false;
    }
    const eng::Vec3 at = t.localPosition();
    const eng::Vec3 way = target - at;
    const float distance = way.length();
    const eng::Vec3 next =
        distance <= step || distance == 0 ? target : at + way * (step / distance);
    t.setLocalPosition(next);
    if ((target - next).sqrLength() < eng::kSamePositionSqr) newTarget = true;
}

}  // namespace vastyn
