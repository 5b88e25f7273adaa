#pragma once

#include "platform/core/Engine.hpp"

namespace vastyn {

class PlayerInfo;

// The hero's record on `_Player`. PlayerInfo belongs to the hero's library, which
// builds on this one; flights only hand the pointer on, so they know it by name.
// None while the hero's library has not been linked in.
PlayerInfo* findPlayerInfo(eng::Engine& engine);

}  // namespace vastyn
