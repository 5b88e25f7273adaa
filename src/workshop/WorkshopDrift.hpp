#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The workshop's slow float: `t` moves towards a target within `range` of
// `rest` (each axis drawn anew from -range..range when the last one is
// reached) by at most `step` units, z towards 0.
void workshopDrift(eng::Transform& t, eng::Vec3 rest, eng::Vec3& target, bool& newTarget,
                   float range, float step, eng::Random& random);

}  // namespace vastyn
