#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "zombies/BaseZombie.hpp"
#include "zombies/IControllerStandartZombie.hpp"
#include "zombies/Zombie.hpp"

namespace vastyn {

class ListZombieHead;

// The heavy zombie's body, on the standard controller: a hit slows it down
// for a while instead of pushing it back; its attack is a lunge at the hero
// with several damage moments, after which it roars or stands out of breath.
// It drops through pits, climbs over bookcases and dies as the standard one.
class FatZombie : public eng::Behaviour<FatZombie, BaseZombie>, public IControllerStandartZombie {
public:
    using Animation = Zombie::Animation;
    using Pose = Zombie::Pose;
    using State = Zombie::State;

    // The slow-down after a hit: how long, and how much slower its walk plays and moves.
    static constexpr double kSlowDownSeconds = 2.5;
    static constexpr float kSlowAnimation = 1.4f;
    static constexpr float kSlowSpeed = 0.6f;
    static constexpr float kLungeSpeed = 2.5f;
    // Attacks that end in a roar, in percent; the others end out of breath.
    static constexpr float kRoarChance = 30.0f;

    // Authored settings.
    Animation animDeath;  // its duration is also how long any corpse stays
    Animation animDeathHeadshot;
    Animation animDeathFallingFly;
    Animation animDeathHeadshotFallingFly;
    Animation animDeathFallingClimb;
    Animation animDeathHeadshotFallingClimb;
    Animation animAttack;
    // The attack's frames at which the hero is hurt if he is within reach, in order.
    std::vector<int> frameDealingDamage;
    // Strictly within it: a hero exactly at the reach is missed.
    float distanceDealingDamage = 1.0f;
    Animation animRoarAttack;
    Animation animDyspneaAttack;
    Animation animFall;
    std::vector<eng::SpritePtr> spritesFly;
    Animation animFallClimb;
    Animation animBookcase;
    float distanceOffsetOnBookcase = 3.55f;
    eng::SpritePtr spriteHead;
    std::vector<eng::SpritePtr> spritesBoomHead;
    eng::Vec2 posHead;
    eng::Vec2 posHeadFallingFly;
    eng::Vec2 posHeadFallingClimb;
    Pose poseHealthFallingFly;
    Pose poseHealthFallingClimbStart;
    Pose poseHealthFallingClimbEnd;
    std::vector<Pose> posesHealthBookcase;  // one per bookcase frame
    eng::AudioClipPtr clipBodyDrop;
    eng::AudioClipPtr clipRoar;
    eng::AudioClipPtr clipAttack;

    void onCreate() override;
    void onEnable() override;

    void Live() override;
    void Attack(eng::Vec2 direction) override;
    void Fall(eng::Vec2 direction, eng::Vec2 endPosition) override;
    void ContactBookcase(eng::Collider& collision) override;
    void Death(bool headshot) override;
    // A hit that leaves it alive slows it down; a later hit starts the slow-down again.
    void Push();

    // A slow-down is running.
    bool push() const { return _push; }
    bool fall() const { return _fall; }
    bool bookcase() const { return _bookcase; }
    State state() const;
    // The death animation played last (null before any), for tests.
    const Animation* lastDeath() const { return _lastDeath; }

private:
    eng::Sequence CoroutineDamage();
    eng::Sequence CoroutineLunge(eng::Vec2 direction);
    eng::Sequence CoroutineSlowDown();
    eng::Sequence CoroutineFall(eng::Vec2 direction, eng::Vec2 endPosition);
    eng::Sequence CoroutineBookcase();
    eng::Sequence CoroutineCorpse();

    void play(const Animation& clip);
    void setHealthPose(const Pose& pose);
    void stopAttack();
    void playOneShot(const eng::AudioClipPtr& clip, float volume);
    double now() const;

    eng::Ref<ListZombieHead> _listZombieHead;
    eng::Ref<eng::GameObject> _transformHealth;
    bool _push = false;
    bool _fall = false;
    bool _bookcase = false;
    // The damage moments of an attack, or the fall.
    eng::SequenceHandle _action;
    eng::SequenceHandle _lunge;
    eng::SequenceHandle _slowDown;
    const Animation* _lastDeath = nullptr;
};

}  // namespace vastyn
