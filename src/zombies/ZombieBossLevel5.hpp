#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "zombies/BaseZombie.hpp"

namespace vastyn {

class ControllerZombieBossLevel5;
class StartBoss;
class ZombieBossLevel5Animation;

// The boss's body: walking on other floors, running when it charges across
// the hero's, trampling him as it passes, standing out of breath after each
// charge; a hit slows it for a moment, a bookcase it touches is smashed.
// Coming alive starts its presentation (StartBoss::LiveBoss).
class ZombieBossLevel5 : public eng::Behaviour<ZombieBossLevel5, BaseZombie> {
public:
    // What the state report tells.
    enum class State { Pooled, WalkingIn, Presentation, Walk, Run, Dyspnea, Dead };

    static constexpr double kSlowDownSeconds = 0.2;
    static constexpr float kSlowAnimation = 1.4f;
    static constexpr float kSlowSpeed = 0.6f;

    // Authored settings.
    Animation animDeath;  // its duration is also the corpse time
    Animation animRun;
    Animation animStartDyspnea;  // looped for its duration
    Animation animDyspnea;       // one breath, played countDyspnea times
    int countDyspnea = 3;
    eng::AudioClipPtr clipGrowl;

    void onCreate() override;
    void onEnable() override;

    void Live() override;
    // The trample: the hero is hurt wherever he is on the boss's floor.
    void Attack(eng::Vec2 direction) override;
    void Death(bool headshot) override;
    void ContactBookcase(eng::Collider& collision) override;
    // A hit that leaves it alive slows it for a moment.
    void Push();
    void Run();
    void Walk();
    void PlayAnimMove();
    // Out of breath: it stands and pants, then moves on as it was (running or walking).
    eng::Sequence CoroutineDyspnea();
    // Starts CoroutineDyspnea as the body's own, so that a new choice of its
    // controller never cuts it short; the controller waits for its end.
    eng::SequenceHandle StartDyspnea();

    bool dyspnea() const { return _dyspnea; }
    bool running() const { return _run; }
    State state() const;
    static const char* stateName(State s);
    ControllerZombieBossLevel5* zombieController() const { return _zombieController.get(); }

private:
    eng::Sequence CoroutineCorpse();
    void playRun();

    eng::Ref<ZombieBossLevel5Animation> _zombieBossAnimation;
    eng::Ref<ControllerZombieBossLevel5> _zombieController;
    eng::Ref<StartBoss> _startBoss;
    eng::SequenceHandle _dyspneaHandle;
    bool _dyspnea = false;
    bool _run = false;
};

}  // namespace vastyn
