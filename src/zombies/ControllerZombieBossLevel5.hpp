#pragma once

#include "platform/core/Core.hpp"
#include "zombies/ControllerStandartZombie.hpp"
#include "zombies/ZombieStairsController.hpp"

namespace vastyn {

class IStairs;
class ManagerPlatforms;
class ZombieBossLevel5;

// The boss's brain, a variant of the standard controller: on the hero's floor
// it charges at full speed, runs past him (trampling him as it passes), runs
// on a moment and stands out of breath before the next charge; on another
// floor it walks towards him by stairs only, never a pit. It comes in by its
// door whatever the door says and comes alive without choosing: its
// presentation chooses at its end.
class ControllerZombieBossLevel5
    : public eng::Behaviour<ControllerZombieBossLevel5, ZombieStairsController> {
public:
    using Act = ControllerStandartZombie::Act;
    using Action = ControllerStandartZombie::Action;
    using Actions = ControllerStandartZombie::Actions;

    // It runs on this long past the hero before it stops for breath.
    static constexpr double kOvershootSeconds = 1.5;
    // Rising more than this in a step is climbing; less is its feet settling
    // onto the floor (Box2D eases them out of the slab over many steps).
    static constexpr float kClimbingRise = 1e-3f;

    // Authored settings.
    float speed = 2.0f;          // walking, on other floors
    float speedInAttack = 6.5f;  // the charge, on the hero's floor

    // Extra speed while climbing (half the walking speed), set before the first frame.
    float plusForSpeed = 0;
    eng::Vec2 oldPosition;

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;

    // IZombieController (his number is never set by a pool: he is listed as type 0).
    void StartActivateZombie(Door& door) override;
    void ChoiceOfAction() override;

    // The small actions.
    void NewPlatform(int platform);
    void ActivateZombie();

    enum class Plan : uint8_t { None, Walk, Charge };
    Plan plan() const { return _action ? _plan : Plan::None; }
    float walkPoint() const { return _walkPoint; }
    const Actions& walkActions() const { return _walkActions; }
    eng::Vec2 direction() const { return _direction; }
    float currentSpeed() const { return _currentSpeed; }
    IStairs* currentStairs() const { return _currentStairs.get(); }
    int currentPlatform() const;
    void setCurrentPlatform(int value);
    int playerPlatform() const;

private:
    // Walks to pointX and runs `actions` there; then chooses again unless `choose` is off.
    eng::Sequence CheckPoint(float pointX, Actions actions, bool choose);
    // The charge, over and over until a new choice replaces it.
    eng::Sequence ChasingAPlayer();
    void restart(eng::Sequence sequence);
    void walk(float pointX, Actions actions);
    void directionTowards(float x);
    void leave();
    void run(const Action& action);

    eng::Ref<ZombieBossLevel5> _zombieBossLevel5;
    eng::Ref<ManagerPlatforms> _managerPlatforms;
    eng::Ref<IStairs> _currentStairs;
    eng::SequenceHandle _sequence;
    eng::Vec2 _direction{-1, 0};
    float _currentSpeed = 0;
    bool _action = false;
    Plan _plan = Plan::None;
    float _walkPoint = 0;
    Actions _walkActions;
};

}  // namespace vastyn
