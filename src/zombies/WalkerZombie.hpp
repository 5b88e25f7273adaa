#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "zombies/BaseZombie.hpp"
#include "zombies/IControllerStandartZombie.hpp"

namespace vastyn {

class ListZombieHead;

// What the standard and the fat body share on the standard controller: the
// drop through a pit, the climb over a lying bookcase, the deaths (in a fall
// too) and the head they lose. Made only through a body that derives from it.
class WalkerZombie : public BaseZombie, public IControllerStandartZombie {
public:
    // A pose of the child "Health" (the hit areas) relative to the body.
    struct Pose {
        eng::Vec2 position;
        eng::Vec3 rotation;  // Euler degrees
    };

    static constexpr float kStepInSpeed = 1.5f;
    static constexpr float kFlySpeed = 14.5f;
    static constexpr float kFlyFrameSeconds = 0.15f;
    static constexpr float kAirborneCorpseGravity = 7.0f;
    static constexpr float kBodyDropVolume = 0.4f;

    // Authored settings.
    Animation animDeath;  // its duration is also how long any corpse stays
    Animation animDeathHeadshot;
    Animation animDeathFallingFly;
    Animation animDeathHeadshotFallingFly;
    Animation animDeathFallingClimb;
    Animation animDeathHeadshotFallingClimb;
    Animation animAttack;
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

    void ContactBookcase(eng::Collider& collision) override;
    // A hit that leaves it alive: each body answers it in its own way.
    virtual void Push() = 0;

    bool fall() const { return _fall; }
    bool bookcase() const { return _bookcase; }
    // The death animation played last (null before any), for tests.
    const Animation* lastDeath() const { return _lastDeath; }

protected:
    WalkerZombie() = default;
    WalkerZombie(const WalkerZombie&) = default;

    eng::Sequence CoroutineFall(eng::Vec2 direction, eng::Vec2 endPosition);
    // The rest of a death, once the body has stopped what it did: the clip and
    // the lost head as it stands (in a fall or not), then the corpse's time.
    void collapse(bool headshot);
    void setHealthPose(const Pose& pose);

    // Where the hit areas stand out of a fall or a bookcase.
    Pose _normalPoseHealth;
    bool _fall = false;
    bool _bookcase = false;
    eng::SequenceHandle _action;

private:
    eng::Sequence CoroutineBookcase();
    eng::Sequence CoroutineCorpse();

    eng::Ref<ListZombieHead> _listZombieHead;
    const Animation* _lastDeath = nullptr;
};

}  // namespace vastyn
