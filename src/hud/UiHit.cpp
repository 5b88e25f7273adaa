/*
 * Takes the object the UI raycast hits and climbs its parents until it meets the target or runs
 * out.
 */
#include "hud/UiHit.hpp"

#include "platform/ui/UiSystem.hpp"

namespace vastyn::ui {

bool hitsWithin(eng::Engine& engine, eng::Vec2 screen, const eng::GameObject& target) {
    auto* system = engine.service<eng::UiSystem>();
    if (!system) return false;
    for (const eng::GameObject* o = system->raycast(screen); o; o = o->parent())
        if (o == &target) return true;
    return false;
}

}  // namespace vastyn::ui
