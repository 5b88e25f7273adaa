/*
 * Holds the hero's place in the house and tells the zombies to re-plan when his floor or stairs
 * state is set through the setters.
 */
#include "hero/PlayerInfo.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/IPlayerHealth.hpp"
#include "hero/IZombieReplanning.hpp"
#include "hero/Player.hpp"

namespace vastyn {

void PlayerInfo::onCreate() {
    _player = gameObject().getComponent<Player>();
    if (eng::GameObject* level = engine().find("LevelData"))
        _managerZombie = level->getComponent<IZombieReplanning>();
    _playerHealth = gameObject().getComponent<IPlayerHealth>();
    _goLegs = gameObject().findChild(hero::kLegs);
}

void PlayerInfo::setCurrentPlatform(int value) {
    // Stored before the re-plan, so zombies that read the floor during it see the new one. Setting
    // the same floor again also re-plans.
    currentPlatform = value;
    replanZombies();
}

void PlayerInfo::setOnStairs(bool value) {
    onStairs = value;
    replanZombies();
}

void PlayerInfo::replanZombies() {
    // The layout may be placed after the hero; look again rather than miss a re-plan.
    if (!_managerZombie)
        if (eng::GameObject* level = engine().find("LevelData"))
            _managerZombie = level->getComponent<IZombieReplanning>();
    if (_managerZombie) _managerZombie->ChoiceOfActionAllZombies();
}

}  // namespace vastyn
