#pragma once

#include "platform/core/Event.hpp"

namespace vastyn {

// The hero's death as the level's flow sees it: the revival offer listens to
// it. The hero's health implements it.
class IPlayerDeath {
public:
    virtual ~IPlayerDeath() = default;
    // Raised once when the hero dies, before the game freezes.
    virtual eng::Event<>& deathEvent() = 0;
};

}  // namespace vastyn
