/*
 * Follows the level's StartPlayerPlatform to the floor object it points to and copies that floor's
 * number into the hero's PlayerInfo. Each link may be absent, so the lookups pass null along and
 * one check at the end covers them all.
 */
#include "scenes/HeroStartPlatform.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/IPlatform.hpp"
#include "house/StartPlayerPlatform.hpp"

namespace vastyn {

void HeroStartPlatform::onStart() {
    eng::GameObject* level = engine().find("LevelData");
    auto* start = level ? level->getComponent<StartPlayerPlatform>() : nullptr;
    auto* floor = start && start->goPlayerPlatform
                      ? start->goPlayerPlatform->getComponent<IPlatform>()
                      : nullptr;
    eng::GameObject* hero = engine().find(hero::kPlayer);
    auto* info = hero ? hero->getComponent<PlayerInfo>() : nullptr;
    // Without both ends the field keeps its earlier value, and the log line is the only sign of
    // it.
    if (!floor || !info) {
        eng::Log::line(
            "The hero's start floor is unknown: the level needs LevelData with its "
            "StartPlayerPlatform and _Player with PlayerInfo");
        return;
    }
    info->currentPlatform = floor->getNumberPlatform();
}

}  // namespace vastyn
