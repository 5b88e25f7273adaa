#pragma once

#include "core/GameManager.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Before the level's first frame, and before the level controller wires its
// panel, tells the hero which floor he starts on: the one the layout's
// StartPlayerPlatform names. It writes the field itself, so no zombie is told.
// The level controller cannot do it itself: the hero's library builds on
// the controller's. On `_Game`.
class HeroStartPlatform : public eng::Behaviour<HeroStartPlatform> {
public:
    int executionOrder() const override { return GameManager::kExecutionOrder - 1; }
    void onStart() override;
};

}  // namespace vastyn
