/*
 * Gathers the hero's position, footing, facing and velocity into one JSON object, without changing
 * him. Only Player is required; the other parts have fallbacks.
 */
#include "hero/HeroReport.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/Player.hpp"
#include "hero/PlayerInfo.hpp"

namespace vastyn {

nlohmann::json heroReport(eng::Engine& engine) {
    eng::GameObject* o = engine.find(hero::kPlayer);
    Player* player = o ? o->getComponent<Player>() : nullptr;
    if (!player) return nullptr;
    const PlayerInfo* info = o->getComponent<PlayerInfo>();
    const eng::Vec3 p = player->posVec3();
    // Without a rigid body the velocity is reported as a default Vec2.
    const eng::Vec2 v = player->rigid() ? player->rigid()->velocity() : eng::Vec2{};
    // Without PlayerInfo the platform is -1 and both stairs flags are false.
    return {{"x", p.x},
            {"y", p.y},
            {"platform", info ? info->currentPlatform : -1},
            {"onStairs", info && info->onStairs},
            {"onUpStairs", info && info->onUpStairs},
            {"facing", player->directionOfView().x},
            {"velocity", {v.x, v.y}}};
}

}  // namespace vastyn
