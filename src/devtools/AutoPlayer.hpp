#pragma once

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Math.hpp"

namespace eng {
class GameObject;
}

namespace vastyn {

class BaseZombie;
class Bookcase;
class IStairs;

// A scripted player for headless runs, demos and end-to-end tests (vastyn
// --autoplay). Each frame it reads the game (the hero, the living zombies,
// the weapons, the house's ways between floors and its bookcases) and answers
// through the input layer alone, as a player with a controller would: the
// left stick runs and chooses the stairs, the right stick aims, the right
// trigger fires, A is the action button (ladders, pits, bookcases), X
// reloads, the right shoulder takes the next weapon. It shoots the nearest
// zombie it has a clear shot at, backs off from one too close, topples a
// bookcase onto zombies at it, jumps lying ones, picks up the ammunition
// (and, hurt, the small med kits) lying near on his floor while none is in
// his sights, spends a med kit of the stock (the left shoulder) at half
// health, and otherwise goes after the nearest zombie by stairs, ladders and
// pits. Once the run is won or lost it asks the game to quit. It draws no
// random numbers, so a seed gives one run.
//
// Later players extend it where it decides: which weapon to carry into a
// fight (chooseWeapon), when to heal (heal), what is worth the walk
// (collect), what counts as a target (any body deriving from BaseZombie, the
// boss included).
class AutoPlayer final : public eng::EngineSystem {
public:
    // Creates the player, registers it as a service and a system, and returns it.
    static AutoPlayer& install(eng::Engine& engine);

    explicit AutoPlayer(eng::Engine& engine);

    void processInput() override;
    void sceneLoaded() override {
        _ways.clear();
        _level = nullptr;
        _collecting = _givenUp = nullptr;
    }

    enum class Doing { Nothing, Fighting, Collecting, Travelling, Waiting, Done };
    Doing doing() const { return _doing; }
    static const char* doingName(Doing d);

    // What it has done so far: floors changed by flights, ladders climbed,
    // pits jumped, bookcases toppled, lying ones jumped, and its presses of
    // reload and the next weapon.
    struct Stats {
        int flights = 0;
        int ladders = 0;
        int pits = 0;
        int bookcasesToppled = 0;
        int jumps = 0;
        int reloads = 0;
        int weaponSwitches = 0;
        int medKits = 0;
    };
    const Stats& stats() const { return _stats; }

    // A way between two floors the hero can take.
    struct Way {
        enum class Kind { Flight, Ladder, Pit } kind = Kind::Flight;
        int from = 0, to = 0;
        float x = 0;  // where he takes it: a flight's entry, a ladder's or pit's zone
        float exitX = 0;
        const IStairs* stairs = nullptr;
        float outward = 1;  // a flight: the floor side of its entry
    };

private:
    // What to do this frame, before it is put into the input layer.
    struct Intent {
        float run = 0;   // -1, 0 or 1
        int stairs = 0;  // +1 up, -1 down, 0 as the switch stands
        eng::Vec2 aim;   // none: the right stick at rest
        bool fire = false;
        bool action = false;
        bool reload = false;
        bool nextWeapon = false;
        bool medKit = false;
        int* counts = nullptr;  // what the action press counts as
    };
    struct Target {
        BaseZombie* body = nullptr;
        eng::Vec2 point;  // where the shot goes
        float distance = 0;
    };

    bool look();
    void findWays();
    void decide(Intent& out);
    void fight(const Target& target, Intent& out);
    void travel(Intent& out);
    void wait(Intent& out);
    void onStairs(int goalFloor, Intent& out);
    void takeWay(const Way& way, Intent& out);
    void useBookcases(Intent& out);
    void chooseWeapon(Intent& out);
    bool collect(Intent& out);
    void heal(Intent& out);
    void apply(const Intent& intent);
    void countFlights();

    // The shot from the hero's weapon to `point` would hit `body` first.
    bool clearShot(eng::Vec2 point, const BaseZombie& body) const;
    // The way to take next from his floor towards `floor`; none when he is there.
    const Way* nextWay(int floor) const;
    eng::Vec2 heroAt() const;
    int heroFloor() const;
    float floorY(int floor) const;

    eng::Engine& _engine;
    eng::GameObject* _level = nullptr;
    std::vector<Way> _ways;
    std::vector<Bookcase*> _bookcases;
    std::vector<BaseZombie*> _alive;
    BaseZombie* _target = nullptr;
    double _lastSeen = 0;
    Doing _doing = Doing::Nothing;
    // A flight being approached: reached its floor side, now stepping on.
    const Way* _approached = nullptr;
    double _approachedAt = 0;
    // On a flight: been to the landing's middle, now on the way back out.
    bool _turned = false;
    // Buttons are pressed for one frame, then let go for one.
    bool _actionHeld = false, _reloadHeld = false, _nextHeld = false, _medKitHeld = false;
    // The pickup he is going for, since when, and one he gave up on.
    const eng::Component* _collecting = nullptr;
    double _collectingSince = 0;
    const eng::Component* _givenUp = nullptr;
    double _lastSwitch = -10;
    bool _quitAsked = false;
    Stats _stats;
    bool _wasOnStairs = false;
    int _stairsFrom = 0;
};

}  // namespace vastyn
