#pragma once

#include <functional>

namespace eng {
class Component;
}

namespace vastyn {

// The zombie manager's death and headshot events as the level's counters hear
// them (the run's statistics, its experience, the HUD's counters), with what
// the zombie was worth. The listeners join the manager's own events, so they
// are called in the order everyone subscribed, and are dropped once `owner`
// is destroyed. The zombie manager on "LevelData" implements it.
class IZombieEvents {
public:
    using Listener = std::function<void(int xpPerKill)>;

    virtual ~IZombieEvents() = default;
    // Once per death.
    virtual void subscribeDeathZombie(const eng::Component* owner, Listener listener) = 0;
    // Once per killing headshot, right after the death of the same zombie.
    virtual void subscribeHeadshotZombie(const eng::Component* owner, Listener listener) = 0;
};

}  // namespace vastyn
