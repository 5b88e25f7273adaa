#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Core.hpp"
#include "zombies/ZombieStairsController.hpp"

namespace vastyn {

class IControllableZombie;
class IControllerStandartZombie;
class IStairs;
class ManagerPlatforms;
class PlayerInfo;

// The brain of an ordinary zombie (the standard one and the fat one): it walks
// to a point and then runs a few small actions there (onto or off a flight,
// the legs onto a flight's half, a new floor, a drop, coming alive), or chases
// the hero on his floor and attacks in reach. It chooses again whenever a walk
// ends and whenever the hero changes floor or steps on or off stairs; the body
// does the moving, with the direction and speed handed to it every physics step.
class ControllerStandartZombie
    : public eng::Behaviour<ControllerStandartZombie, ZombieStairsController> {
public:
    // A walker entering from outside is drawn behind the house until it comes alive.
    static constexpr int kWalkInSortingOrder = -5;
    // A hatch lets its zombie land up to this far either side of its point.
    static constexpr float kHatchSpread = 0.5f;
    // A pit's faller lands up to this much further on in its walking direction.
    static constexpr float kPitSpread = 1.0f;

    // The small actions a walk runs when it reaches its point.
    enum class Act : uint8_t {
        EnterStairs,
        ExitStairs,
        UpStairs,
        DownStairs,
        NewPlatform,
        ActivateZombie,
        Fall,
    };
    struct Action {
        Act act = Act::EnterStairs;
        int platform = -1;      // NewPlatform
        eng::Vec2 endPosition;  // Fall
    };
    // A walk has at most two actions: kept in place, so planning allocates nothing.
    struct Actions {
        std::array<Action, 2> list{};
        uint8_t count = 0;
        Actions() = default;
        Actions(std::initializer_list<Action> actions);
    };

    // Authored settings.
    float speed = 1.8f;
    float distanceAttack = 1.1f;

    // Extra speed while climbing (half the walking speed), set before the first frame.
    float plusForSpeed = 0;
    eng::Vec2 oldPosition;

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;

    // IZombieController
    // Places the zombie at the entrance and wakes it: one that walks in comes
    // alive as it crosses the door; one that drops in through a hatch is alive
    // as it falls.
    void StartActivateZombie(Door& door) override;
    void ChoiceOfAction() override;

    // The small actions.
    void NewPlatform(int platform);
    void ActivateZombie();

    // What it is doing, for tests and the state report.
    enum class Plan : uint8_t { None, Walk, Chase };
    Plan plan() const { return _action ? _plan : Plan::None; }
    // The x of the running walk.
    float walkPoint() const { return _walkPoint; }
    const Actions& walkActions() const { return _walkActions; }
    eng::Vec2 direction() const { return _direction; }
    float currentSpeed() const { return _currentSpeed; }
    IStairs* currentStairs() const { return _currentStairs.get(); }
    int targetPlatform() const { return _targetPlatform; }
    int currentPlatform() const;
    int playerPlatform() const;

private:
    eng::Sequence CheckPoint(float pointX, Actions actions);
    eng::Sequence ChasingAPlayer();
    // Stops the walk or chase that is running, then starts the new one.
    void restart(eng::Sequence sequence);
    void walk(float pointX, Actions actions);
    // The normalised direction towards x; none when it is there already.
    void directionTowards(float x);
    // Back to the stairs' entry on the floor it counts on, and off them there.
    void leave();
    void run(const Action& action);

    eng::Ref<IControllableZombie> _iControllZombie;
    eng::Ref<IControllerStandartZombie> _iControllStandartZombie;
    eng::Ref<ManagerPlatforms> _managerPlatforms;
    eng::Ref<IStairs> _currentStairs;
    eng::SequenceHandle _sequence;
    int _targetPlatform = -1;
    eng::Vec2 _direction{-1, 0};
    float _currentSpeed = 0;
    bool _action = false;
    Plan _plan = Plan::None;
    float _walkPoint = 0;
    Actions _walkActions;
};

}  // namespace vastyn
