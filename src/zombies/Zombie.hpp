#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "zombies/BaseZombie.hpp"
#include "zombies/IControllerStandartZombie.hpp"

namespace vastyn {

class ListZombieHead;

// The standard zombie's body: its attack, the push back when hit, the drop
// through a pit, the climb over a lying bookcase, and its six deaths.
class Zombie : public eng::Behaviour<Zombie, BaseZombie>, public IControllerStandartZombie {
public:
    // A pose of the child "Health" (the hit areas) relative to the body.
    struct Pose {
        eng::Vec2 position;
        eng::Vec3 rotation;  // Euler degrees
    };
    // One of the body's animations: its frames over `duration` seconds.
    struct Animation {
        std::vector<eng::SpritePtr> sprites;
        float duration = 1.0f;
        float timeOnFrame() const {
            return sprites.empty() ? duration : duration / static_cast<float>(sprites.size());
        }
    };

    enum class State { Pooled, WalkingIn, Walking, Attacking, Pushed, Falling, Bookcase, Dead };

    static constexpr float kPushSpeed = 1.5f;
    static constexpr float kStepInSpeed = 1.5f;
    static constexpr float kFlySpeed = 14.5f;
    static constexpr float kFlyFrameSeconds = 0.15f;
    static constexpr float kAirborneCorpseGravity = 7.0f;
    static constexpr float kBodyDropVolume = 0.4f;

    // Authored settings.
    Animation animHitting;  // the push lasts as long
    Animation animDeath;    // its duration is also how long any corpse stays
    Animation animDeathHeadshot;
    Animation animDeathFallingFly;
    Animation animDeathHeadshotFallingFly;
    Animation animDeathFallingClimb;
    Animation animDeathHeadshotFallingClimb;
    Animation animAttack;
    int frameDealingDamage = 1;
    float distanceDealingDamage = 1.0f;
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

    void onCreate() override;
    void onEnable() override;

    void Live() override;
    void Attack(eng::Vec2 direction) override;
    void Fall(eng::Vec2 direction, eng::Vec2 endPosition) override;
    void ContactBookcase(eng::Collider& collision) override;
    void Death(bool headshot) override;
    // A hit that leaves the zombie alive pushes it back from the hero.
    void Push();

    bool readyPush() const { return _readyPush; }
    bool push() const { return _push; }
    bool fall() const { return _fall; }
    bool bookcase() const { return _bookcase; }
    State state() const;
    static const char* stateName(State s);
    // The death animation played last (null before any), for tests.
    const Animation* lastDeath() const { return _lastDeath; }

private:
    eng::Sequence CoroutineAttack();
    eng::Sequence CoroutinePush(eng::Vec2 d);
    eng::Sequence CoroutineFall(eng::Vec2 direction, eng::Vec2 endPosition);
    eng::Sequence CoroutineBookcase();
    eng::Sequence CoroutineCorpse();

    void play(const Animation& clip);
    void setHealthPose(const Pose& pose);
    void stopAction();
    double now() const;

    eng::Ref<ListZombieHead> _listZombieHead;
    eng::Ref<eng::GameObject> _transformHealth;
    Pose _normalPoseHealth;
    bool _readyPush = true;
    bool _push = false;
    bool _fall = false;
    bool _bookcase = false;
    eng::SequenceHandle _action;
    const Animation* _lastDeath = nullptr;
};

}  // namespace vastyn
