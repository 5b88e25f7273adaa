#pragma once

#include "platform/core/Core.hpp"
#include "zombies/WalkerZombie.hpp"

namespace vastyn {

// The standard zombie's body: its attack, the push back when hit, the drop
// through a pit, the climb over a lying bookcase, and its six deaths.
class Zombie : public eng::Behaviour<Zombie, WalkerZombie> {
public:
    enum class State { Pooled, WalkingIn, Walking, Attacking, Pushed, Falling, Bookcase, Dead };

    static constexpr float kPushSpeed = 1.5f;

    // Authored settings.
    Animation animHitting;  // the push lasts as long
    int frameDealingDamage = 1;

    void onCreate() override;
    void onEnable() override;

    void Live() override;
    void Attack(eng::Vec2 direction) override;
    void Fall(eng::Vec2 direction, eng::Vec2 endPosition) override;
    void ContactBookcase(eng::Collider& collision) override;
    void Death(bool headshot) override;
    // A hit that leaves the zombie alive pushes it back from the hero.
    void Push() override;

    bool readyPush() const { return _readyPush; }
    State state() const;
    static const char* stateName(State s);

private:
    eng::Sequence CoroutineAttack();
    eng::Sequence CoroutinePush(eng::Vec2 d);

    void stopAction();

    bool _readyPush = true;
};

}  // namespace vastyn
