#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "zombies/WalkerZombie.hpp"
#include "zombies/Zombie.hpp"

namespace vastyn {

// The heavy zombie's body, on the standard controller: a hit slows it down
// for a while instead of pushing it back; its attack is a lunge at the hero
// with several damage moments, after which it roars or stands out of breath.
// It drops through pits, climbs over bookcases and dies as the standard one.
class FatZombie : public eng::Behaviour<FatZombie, WalkerZombie> {
public:
    using State = Zombie::State;

    // The slow-down after a hit: how long, and how much slower its walk plays and moves.
    static constexpr double kSlowDownSeconds = 2.5;
    static constexpr float kSlowAnimation = 1.4f;
    static constexpr float kSlowSpeed = 0.6f;
    static constexpr float kLungeSpeed = 2.5f;
    // Attacks that end in a roar, in percent; the others end out of breath.
    static constexpr float kRoarChance = 30.0f;

    // Authored settings.
    // The attack's frames at which the hero is hurt if he is strictly within
    // distanceDealingDamage (a hero exactly at the reach is missed), in order.
    std::vector<int> frameDealingDamage;
    Animation animRoarAttack;
    Animation animDyspneaAttack;
    eng::AudioClipPtr clipRoar;
    eng::AudioClipPtr clipAttack;

    void onEnable() override;

    void Live() override;
    void Attack(eng::Vec2 direction) override;
    void Fall(eng::Vec2 direction, eng::Vec2 endPosition) override;
    void Death(bool headshot) override;
    // A hit that leaves it alive slows it down; a later hit starts the slow-down again.
    void Push() override;

    State state() const;

private:
    eng::Sequence CoroutineDamage();
    eng::Sequence CoroutineLunge(eng::Vec2 direction);

    void stopAttack();

    // The damage moments of an attack run as _action (the fall's too).
    eng::SequenceHandle _lunge;
};

}  // namespace vastyn
