/*
 * Looks up the hero's animation by his scene path and reports its body and legs states by name, or
 * null when the component is not found.
 */
#include "hero/HeroAnimationReport.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerAnimation.hpp"

namespace vastyn {

nlohmann::json heroAnimationReport(eng::Engine& engine) {
    const PlayerAnimation* a = engine.componentAt<PlayerAnimation>(hero::kPlayer);
    if (!a) return nullptr;
    return {{"body", PlayerAnimation::bodyName(a->bodyState())},
            {"legs", PlayerAnimation::legsName(a->legsState())}};
}

}  // namespace vastyn
