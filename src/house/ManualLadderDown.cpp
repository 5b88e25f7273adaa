/*
 * Starts the hero's downward climb with this zone's authored end points and floor number.
 */
#include "house/ManualLadderDown.hpp"

#include "hero/PlayerAction.hpp"

namespace vastyn {

void ManualLadderDown::Climb(PlayerAction& action) { action.LadderDown(startPosition, endPosition, platform()); }

}  // namespace vastyn
