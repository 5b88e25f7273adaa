#pragma once

#include "platform/core/Engine.hpp"

namespace vastyn {

class PlayerInfo;

// The hero's record on `_Player`, which flights hand on to the zombies; none
// while there is no hero.
PlayerInfo* findPlayerInfo(eng::Engine& engine);

}  // namespace vastyn
