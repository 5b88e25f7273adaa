/*
 * Decides where a zombie goes and steers it there. StartActivateZombie places it at a door;
 * ChoiceOfAction then compares its floor with the hero's and either chases him or plans a walk to
 * one point, with actions to run on arrival. CheckPoint waits for that point to be crossed, runs
 * the actions and asks for the next choice, so the planning renews itself. Plans steer the
 * movement through _direction, which onFixedUpdate passes to the body.
 */
#include "zombies/ControllerStandartZombie.hpp"

#include "hero/PlayerInfo.hpp"
#include "house/Door.hpp"
#include "house/IFallStairs.hpp"
#include "house/IStairs.hpp"
#include "house/ManagerPlatforms.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/IControllableZombie.hpp"
#include "zombies/IControllerStandartZombie.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {
namespace {

using Act = ControllerStandartZombie::Act;
using Action = ControllerStandartZombie::Action;

// +1 at or right of the point, -1 left of it.
int side(float x, float point) {
    return x - point >= 0 ? 1 : -1;
}

Action act(Act a) {
    return Action{a, -1, {}};
}

}  // namespace

ControllerStandartZombie::Actions::Actions(std::initializer_list<Action> actions) {
    // Actions beyond the list's fixed size are dropped silently.
    for (const Action& a : actions)
        if (count < list.size()) list[count++] = a;
}

void ControllerStandartZombie::onCreate() {
    eng::GameObject& self = gameObject();
    _iControllZombie = self.getComponent<IControllableZombie>();
    _iControllStandartZombie = self.getComponent<IControllerStandartZombie>();
    findLegs();
    _managerPlatforms = engine().componentAt<ManagerPlatforms>("_Game");
}

void ControllerStandartZombie::onStart() {
    _currentSpeed = speed;
    oldPosition = posVec2();
    // Half of speed: 2 gives 1, so a climb runs at 3. It is worked out here and does not follow a
    // later change of speed.
    plusForSpeed = speed / 100.0f * 50.0f;
}

int ControllerStandartZombie::currentPlatform() const {
    return _iControllZombie ? _iControllZombie->currentPlatform() : -1;
}

int ControllerStandartZombie::playerPlatform() const {
    PlayerInfo* hero = _iControllZombie ? _iControllZombie->playerInfo() : nullptr;
    return hero ? hero->currentPlatform : -1;
}

// --- small actions -------------------------------------------------------------

void ControllerStandartZombie::NewPlatform(int platform) {
    if (_iControllZombie) _iControllZombie->setCurrentPlatform(platform);
}

void ControllerStandartZombie::ActivateZombie() {
    if (_iControllZombie) _iControllZombie->Live();
}

void ControllerStandartZombie::run(const Action& a) {
    switch (a.act) {
        case Act::EnterStairs:
            return EnterStairs();
        case Act::ExitStairs:
            return ExitStairs();
        case Act::UpStairs:
            return UpStairs();
        case Act::DownStairs:
            return DownStairs();
        case Act::NewPlatform:
            return NewPlatform(a.platform);
        case Act::ActivateZombie:
            return ActivateZombie();
        case Act::Fall:
            // The direction is read when the action runs, not when the walk was planned.
            if (_iControllStandartZombie) _iControllStandartZombie->Fall(_direction, a.endPosition);
            return;
    }
}

// --- walking and chasing -------------------------------------------------------

void ControllerStandartZombie::directionTowards(float x) {
    // Leaves a unit step left or right with no vertical part, measured from the current position,
    // so a body must be placed before this is called.
    _direction = eng::Vec2{x - posVec2().x, 0}.normalized();
}

void ControllerStandartZombie::restart(eng::Sequence sequence) {
    if (_action) stopSequence(_sequence);
    _sequence = startSequence(std::move(sequence));
}

void ControllerStandartZombie::walk(float pointX, Actions actions) {
    restart(CheckPoint(pointX, actions));
}

eng::Sequence ControllerStandartZombie::CheckPoint(float pointX, Actions actions) {
    _action = true;
    _plan = Plan::Walk;
    _walkPoint = pointX;
    _walkActions = actions;
    // A body at 3 heading for 5 starts on side -1 and arrives once x is 5 or more. Testing for a
    // change of side, not for equality, catches a step that jumps over the point.
    const int startSide = side(posVec2().x, pointX);
    if (_direction == eng::Vec2{}) {
        // Already at its point, it would never cross it. It arrives at the
        // earliest moment any walk can, the next frame: never inside the call
        // that started it, where a nested choice would see the plan half made.
        co_await eng::NextFrame{};
    } else {
        while (side(posVec2().x, pointX) == startSide) co_await eng::NextFrame{};
    }
    for (uint8_t i = 0; i < actions.count; ++i) run(actions.list[i]);
    // Cleared before the next choice, which may call restart and would otherwise stop this very
    // sequence while it is still running.
    _action = false;
    _plan = Plan::None;
    ChoiceOfAction();
}

eng::Sequence ControllerStandartZombie::ChasingAPlayer() {
    _action = true;
    _plan = Plan::Chase;
    // Has no end of its own and runs until it is stopped from outside. Within attack range
    // _direction stays as it was; distances are compared squared, which spares a square root.
    for (;;) {
        IControllableZombie* body = _iControllZombie.get();
        PlayerInfo* hero = body ? body->playerInfo() : nullptr;
        if (hero) {
            const eng::Vec2 v = hero->posVec2() - posVec2();
            if (v.sqrLength() < distanceAttack * distanceAttack) {
                if (!body->attack()) body->Attack(v);
            } else {
                directionTowards(hero->posVec2().x);
            }
        }
        co_await eng::NextFrame{};
    }
}

void ControllerStandartZombie::leave() {
    IStairs* s = _currentStairs.get();
    if (!s) {
        // Nothing to walk back to: step off where it stands.
        ExitStairs();
        return;
    }
    // The direction comes first because CheckPoint judges by it whether the body is already at the
    // point.
    directionTowards(s->posXEnter());
    walk(s->posXEnter(), {act(Act::ExitStairs)});
}

// On the hero's floor it heads for the flight he is on, leaves a flight he is not on, or chases
// him. On another floor it walks to a flight that leads his way or, when already on one, crosses
// its middle to change floors. Without a hero nothing is planned.
void ControllerStandartZombie::ChoiceOfAction() {
    IControllableZombie* body = _iControllZombie.get();
    PlayerInfo* hero = body ? body->playerInfo() : nullptr;
    if (!hero) return;
    body->setAttack(false);
    const int zp = body->currentPlatform();
    const int hp = hero->currentPlatform;
    IStairs* heroStairs = hero->currentStairs.get();

    if (zp == hp) {
        if (hero->onStairs && !_onStairs && heroStairs) {
            // To the flight he is on, the legs set for the half he is on.
            const float x = heroStairs->posXEnter();
            directionTowards(x);
            walk(x,
                 {act(Act::EnterStairs), act(hero->onUpStairs ? Act::UpStairs : Act::DownStairs)});
            // These can be set after walk because CheckPoint waits at least a frame before
            // arriving, so its actions and the next choice find them in place.
            _currentStairs = heroStairs;
            _targetPlatform = farEnd(*heroStairs, zp);
            return;
        }
        const bool otherStairs = hero->onStairs && _onStairs && heroStairs && _currentStairs &&
                                 _currentStairs->numberStairs() != heroStairs->numberStairs();
        if (otherStairs || (!hero->onStairs && _onStairs)) return leave();
        restart(ChasingAPlayer());
        return;
    }

    if (!_onStairs) {
        IStairs* s = _managerPlatforms ? _managerPlatforms->RandomStairsOnTheWay(zp, hp) : nullptr;
        // No way from here (no table entry, none that qualifies): it goes on
        // as it was until the next choice.
        if (!s) return;
        _currentStairs = s;
        _targetPlatform = farEnd(*s, zp);
        const float x = s->posXEnter();
        directionTowards(x);
        if (s->fall()) {
            IFallStairs* drop = s->getIFallStairs();
            if (!drop) return;
            eng::Vec2 end = drop->getEndPos();
            // Shifts the landing point onwards in the walking direction: heading left with a draw
            // of 0.3, it lies 0.3 further left.
            end.x += _direction.x * engine().random().range(0.0f, kPitSpread);
            Action fall = act(Act::Fall);
            fall.endPosition = end;
            Action floor = act(Act::NewPlatform);
            floor.platform = drop->fallPlatform();
            // The floor changes before the fall starts, so the choice made right after these
            // actions already works from the landing floor.
            walk(x, {floor, fall});
        } else {
            // From the lower floor onto the lower half, from the upper onto the upper.
            walk(x, {act(Act::EnterStairs),
                     act(zp == s->getPlatforms().x ? Act::DownStairs : Act::UpStairs)});
        }
        return;
    }

    IStairs* s = _currentStairs.get();
    // Leaves a flight that does not suit or has been crossed. On a flight between floors 0 and 1
    // with the hero on 2, a zombie from 0 passes the middle, now counts as on 1, which equals
    // _targetPlatform, and walks off to look for the next flight.
    if (!s || !_managerPlatforms || !_managerPlatforms->IsTheLadderSuitable(zp, hp, s) ||
        _targetPlatform == zp)
        return leave();
    const Vector2Int p = s->getPlatforms();
    const float x = s->posXCenter();
    Action floor = act(Act::NewPlatform);
    // Here x is the flight's lower floor and y its upper one; the floor number changes at the
    // centre, not at either end.
    if (zp == p.x) {
        directionTowards(x);
        floor.platform = p.y;
        walk(x, {act(Act::UpStairs), floor});
    } else if (zp == p.y) {
        directionTowards(x);
        floor.platform = p.x;
        walk(x, {act(Act::DownStairs), floor});
    }
}

void ControllerStandartZombie::StartActivateZombie(Door& door) {
    IControllableZombie* body = _iControllZombie.get();
    if (!body) return;
    _action = false;
    _plan = Plan::None;
    setLegsLayer(layerDefault);
    const eng::Vec2 spawn = door.positionSpawn;
    body->setCurrentPlatform(door.platform());
    _currentSpeed = speed;
    body->setAttack(false);
    _onStairs = false;
    eng::Transform& t = transform();

    // The two kinds of door use their points the opposite way round: a fall goes from positionDoor
    // to positionSpawn, a walk from positionSpawn to positionDoor.
    if (door.fall) {
        // Dropped in from above: alive as it falls, landing near the hatch's point.
        t.setPosition({door.positionDoor().x, door.positionDoor().y, 0});
        oldPosition = spawn;
        directionTowards(spawn.x);
        if (_direction.x > 0) t.setEulerAngles({0, 0, 0});
        if (_direction.x < 0) t.setEulerAngles({0, 180, 0});
        const float r = engine().random().range(-kHatchSpread, kHatchSpread);
        gameObject().setActive(true);
        // Has to follow setActive: enabling runs the body's onEnable, which would clear the alive
        // flag and hide the health again.
        body->Live();
        if (_iControllStandartZombie)
            _iControllStandartZombie->Fall(_direction, {spawn.x + r, spawn.y});
        return;
    }

    if (eng::SpriteRenderer* r = body->spriteRenderer()) r->setSortingOrder(kWalkInSortingOrder);
    t.setPosition({spawn.x, spawn.y, 0});
    oldPosition = spawn;
    directionTowards(door.positionDoor().x);
    gameObject().setActive(true);
    // Not kept: nothing re-plans a zombie that has not come alive.
    startSequence(CheckPoint(door.positionDoor().x, {act(Act::ActivateZombie)}));
}

void ControllerStandartZombie::onFixedUpdate() {
    IControllableZombie* body = _iControllZombie.get();
    if (!body) return;
    const eng::Vec2 p = posVec2();
    // Rising since the last step: climbing a flight, a little faster.
    _currentSpeed = p.y > oldPosition.y ? speed + plusForSpeed : speed;
    body->Move(_direction, _currentSpeed);
    // Kept for the next step's comparison; level or downward movement goes at plain speed.
    oldPosition = posVec2();
}

}  // namespace vastyn
