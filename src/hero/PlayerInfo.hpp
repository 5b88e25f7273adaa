#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The house implements it; the hero only keeps the reference for the zones.
class IStairs;
class IPlayerHealth;
class IZombieReplanning;
class Player;

// Where the hero is in the house: his floor, whether he is on stairs, which
// and on which half. Zombies, stair zones and the level read and write it.
class PlayerInfo : public eng::Behaviour<PlayerInfo> {
public:
    // The floor he counts as being on; on stairs it stays the one he came from
    // until the flight's centre zone switches it.
    int currentPlatform = 0;
    bool onStairs = false;
    // On the upper half of currentStairs (entered at its top, or past its centre going up).
    bool onUpStairs = false;
    // The flight he entered last.
    eng::Ref<IStairs> currentStairs;

    // Each change makes every zombie choose its way again.
    void setCurrentPlatform(int value);
    void setOnStairs(bool value);

    eng::Transform& thisTransform() const { return transform(); }
    eng::GameObject* goLegs() const { return _goLegs.get(); }
    eng::Vec2 posVec2() const { return transform().position().xy(); }
    Player* player() const { return _player.get(); }
    IPlayerHealth* playerHealth() const { return _playerHealth.get(); }

    void onCreate() override;

private:
    void replanZombies();

    eng::Ref<Player> _player;
    eng::Ref<IZombieReplanning> _managerZombie;
    eng::Ref<IPlayerHealth> _playerHealth;
    eng::Ref<eng::GameObject> _goLegs;
};

}  // namespace vastyn
