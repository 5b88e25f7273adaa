#pragma once

#include "platform/core/Event.hpp"

namespace vastyn {

// The start of a level run (after the fade and the wait, or the tutorial) as
// the HUD's level timer hears it. The level controller on "_Game" implements it.
class ILevelStart {
public:
    virtual ~ILevelStart() = default;
    virtual eng::Event<>& startGameEvent() = 0;
};

}  // namespace vastyn
