#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// Dresses the hero's template with his health, energy, healing effect (on
// its child "HillEffect") and scripted moves, with their pictures from the
// "hero" atlas and their sounds when the Assets and audio services are there.
// Called once on the template, before the level copies it.
void addHeroActions(eng::Engine& engine, eng::GameObject& player);

}  // namespace vastyn
