/*
 * Searches for the hero afresh on each call and keeps nothing, so a caller that stores the result
 * holds a plain pointer.
 */
#include "house/PlayerInfoLink.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerInfo.hpp"

namespace vastyn {

PlayerInfo* findPlayerInfo(eng::Engine& engine) {
    eng::GameObject* player = engine.find(hero::kPlayer);
    return player ? player->getComponent<PlayerInfo>() : nullptr;
}

}  // namespace vastyn
