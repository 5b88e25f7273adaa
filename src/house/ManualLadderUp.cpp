/*
 * Starts the hero's upward climb with this zone's authored end points and floor number.
 */
#include "house/ManualLadderUp.hpp"

#include "hero/PlayerAction.hpp"

namespace vastyn {

void ManualLadderUp::Climb(PlayerAction& action) { action.LadderUp(startPosition, endPosition, platform()); }

}  // namespace vastyn
