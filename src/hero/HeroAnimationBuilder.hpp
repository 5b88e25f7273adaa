#pragma once

#include "hero/HeroTuning.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Dresses the hero's template with his animation and its frames (from the
// Assets service, when there is one). Called once on the template, after
// his actions, before the level copies it.
void addHeroAnimation(eng::Engine& engine, eng::GameObject& player,
                      const HeroTuning::Animation& tuning = {});

}  // namespace vastyn
