#pragma once

#include "platform/core/Core.hpp"

namespace vastyn::ui {

// Whether a finger at `screen` would land on `target` or something inside it,
// rather than on whatever covers it (the pause panel, another control).
bool hitsWithin(eng::Engine& engine, eng::Vec2 screen, const eng::GameObject& target);

}  // namespace vastyn::ui
