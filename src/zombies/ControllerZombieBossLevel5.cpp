/*
 * Steers the boss by keeping two values up to date, a direction and a speed, which the physics
 * step hands to the body. ChoiceOfAction compares the boss's floor with the hero's and starts
 * either a walk to a point or the charge. Both are sequences that watch positions frame by frame,
 * and only one chosen plan is kept at a time. A walk ends by running its actions, which change the
 * stairs state or the floor, and then chooses again from that new state. The direction must be set
 * before a walk starts, because the walk reads it.
 */
#include "zombies/ControllerZombieBossLevel5.hpp"

#include "hero/PlayerInfo.hpp"
#include "house/Door.hpp"
#include "house/IStairs.hpp"
#include "house/ManagerPlatforms.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/ZombieBossLevel5.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {
namespace {

// +1 at or right of the point, -1 left of it.
int side(float x, float point) {
    // The point itself counts as right: a walk from 1 to 2 arrives at x = 2, one from 3 to 2 only
    // once x is below 2.
    return x - point >= 0 ? 1 : -1;
}

// Floor -1 is a placeholder; a NewPlatform action needs its floor filled in before the walk
// starts.
ControllerZombieBossLevel5::Action act(ControllerZombieBossLevel5::Act a) {
    return {a, -1, {}};
}

}  // namespace

void ControllerZombieBossLevel5::onCreate() {
    eng::GameObject& self = gameObject();
    _zombieBossLevel5 = self.getComponent<ZombieBossLevel5>();
    findLegs();
    // Without this manager the boss takes no stairs towards another floor, and leaves any it is
    // on.
    _managerPlatforms = engine().componentAt<ManagerPlatforms>("_Game");
}

void ControllerZombieBossLevel5::onStart() {
    _currentSpeed = speed;
    oldPosition = posVec2();
    // A walking speed of 2 gives 1 extra.
    plusForSpeed = speed / 100.0f * 50.0f;
}

int ControllerZombieBossLevel5::currentPlatform() const {
    return _zombieBossLevel5 ? _zombieBossLevel5->currentPlatform() : -1;
}

void ControllerZombieBossLevel5::setCurrentPlatform(int value) {
    if (_zombieBossLevel5) _zombieBossLevel5->setCurrentPlatform(value);
}

int ControllerZombieBossLevel5::playerPlatform() const {
    PlayerInfo* hero = _zombieBossLevel5 ? _zombieBossLevel5->playerInfo() : nullptr;
    return hero ? hero->currentPlatform : -1;
}

// --- small actions -------------------------------------------------------------

void ControllerZombieBossLevel5::NewPlatform(int platform) {
    setCurrentPlatform(platform);
}

void ControllerZombieBossLevel5::ActivateZombie() {
    if (_zombieBossLevel5) _zombieBossLevel5->Live();
}

void ControllerZombieBossLevel5::run(const Action& a) {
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
            return;  // the boss never drops through a pit
    }
}

// --- walking and charging ------------------------------------------------------

void ControllerZombieBossLevel5::directionTowards(float x) {
    // Being exactly at x gives a zero direction, which CheckPoint tests for.
    _direction = eng::Vec2{x - posVec2().x, 0}.normalized();
}

// _action tells whether the stored handle still stands for a running plan, so a finished walk must
// have cleared it before choosing again.
void ControllerZombieBossLevel5::restart(eng::Sequence sequence) {
    if (_action) stopSequence(_sequence);
    _sequence = startSequence(std::move(sequence));
}

void ControllerZombieBossLevel5::walk(float pointX, Actions actions) {
    restart(CheckPoint(pointX, actions, true));
}

eng::Sequence ControllerZombieBossLevel5::CheckPoint(float pointX, Actions actions, bool choose) {
    _action = true;
    _plan = Plan::Walk;
    _walkPoint = pointX;
    _walkActions = actions;
    const int startSide = side(posVec2().x, pointX);
    if (_direction == eng::Vec2{}) {
        // Already at its point: it arrives on the next frame, never inside the
        // call that started the walk.
        co_await eng::NextFrame{};
    } else {
        while (side(posVec2().x, pointX) == startSide) co_await eng::NextFrame{};
    }
    // Order matters: the boss enters a flight before its legs are put onto one of the halves.
    for (uint8_t i = 0; i < actions.count; ++i) run(actions.list[i]);
    // Cleared before the choice, or restart would stop the very sequence that is making it.
    _action = false;
    _plan = Plan::None;
    if (choose) ChoiceOfAction();
}

eng::Sequence ControllerZombieBossLevel5::ChasingAPlayer() {
    _action = true;
    _plan = Plan::Charge;
    for (;;) {
        ZombieBossLevel5* body = _zombieBossLevel5.get();
        PlayerInfo* hero = body ? body->playerInfo() : nullptr;
        if (!body || !hero) co_return;
        // Measured once per charge: the direction stays fixed while the hero moves, and Attack
        // later gets this same vector. With the boss at 2 and the hero at 5, it runs right until
        // its x is greater than his.
        const eng::Vec2 v = hero->posVec2() - posVec2();
        _direction = eng::Vec2{v.x, 0}.normalized();
        const int s = v.x >= 0 ? 1 : -1;
        // It runs on in its direction until one of them has passed the other.
        while (side(hero->posVec2().x, posVec2().x) == s) co_await eng::NextFrame{};
        body->Attack(v);
        co_await eng::WaitForSeconds{kOvershootSeconds};
        body->StopMove();
        co_await body->StartDyspnea();
    }
}

// With no flight remembered it steps off at once; otherwise it walks to the entry first, and the
// end of that walk chooses again.
void ControllerZombieBossLevel5::leave() {
    IStairs* s = _currentStairs.get();
    if (!s) {
        ExitStairs();
        return;
    }
    directionTowards(s->posXEnter());
    walk(s->posXEnter(), {act(Act::ExitStairs)});
}

void ControllerZombieBossLevel5::ChoiceOfAction() {
    ZombieBossLevel5* body = _zombieBossLevel5.get();
    PlayerInfo* hero = body ? body->playerInfo() : nullptr;
    if (!hero) return;
    // Unlike the standard controller it leaves the body's attack flag alone.
    const int zp = body->currentPlatform();
    const int hp = hero->currentPlatform;
    IStairs* heroStairs = hero->currentStairs.get();

    if (zp == hp) {
        _currentSpeed = speedInAttack;
        body->Run();
        // The legs go onto the half the hero is using, so that the choice made on arrival can turn
        // into a charge along the flight.
        if (hero->onStairs && !_onStairs && heroStairs) {
            const float x = heroStairs->posXEnter();
            directionTowards(x);
            walk(x,
                 {act(Act::EnterStairs), act(hero->onUpStairs ? Act::UpStairs : Act::DownStairs)});
            // Setting this after walk is in time: a walk waits at least one frame before it runs
            // its actions.
            _currentStairs = heroStairs;
            return;
        }
        // Flights are compared by number. On the hero's own flight the boss charges; on another
        // one, or when he is off the stairs, it gets off first.
        const bool otherStairs = hero->onStairs && _onStairs && heroStairs && _currentStairs &&
                                 _currentStairs->numberStairs() != heroStairs->numberStairs();
        if (otherStairs || (!hero->onStairs && _onStairs)) return leave();
        restart(ChasingAPlayer());
        return;
    }

    _currentSpeed = speed;
    body->Walk();
    if (_onStairs) {
        IStairs* s = _currentStairs.get();
        if (!s || !_managerPlatforms || !_managerPlatforms->IsTheLadderSuitable(zp, hp, s))
            return leave();
        const Vector2Int p = s->getPlatforms();
        const float x = s->posXCenter();
        directionTowards(x);
        Action floor = act(Act::NewPlatform);
        // For a flight joining floors {1, 2}, a boss on 1 walks to the centre, moves its legs to
        // the upper half and counts as on 2, so the next choice starts from floor 2. From 2 the
        // same steps lead down to 1.
        if (zp == p.x) {
            floor.platform = p.y;
            walk(x, {act(Act::UpStairs), floor});
        } else {
            floor.platform = p.x;
            walk(x, {act(Act::DownStairs), floor});
        }
        return;
    }
    IStairs* s =
        _managerPlatforms ? _managerPlatforms->RandomStairsOnTheWayNotFall(zp, hp) : nullptr;
    // No way by stairs from here: it goes on as it was until the next choice.
    if (!s) return;
    _currentStairs = s;
    const float x = s->posXEnter();
    directionTowards(x);
    // It enters on the half next to its own floor: with floors {1, 2}, a boss on 1 starts on the
    // lower half and switches to the upper one at the centre.
    walk(x,
         {act(Act::EnterStairs), act(zp == s->getPlatforms().x ? Act::DownStairs : Act::UpStairs)});
}

void ControllerZombieBossLevel5::StartActivateZombie(Door& door) {
    ZombieBossLevel5* body = _zombieBossLevel5.get();
    if (!body) return;
    _action = false;
    _plan = Plan::None;
    setLegsLayer(layerDefault);
    if (eng::SpriteRenderer* r = body->spriteRenderer())
        r->setSortingOrder(ControllerStandartZombie::kWalkInSortingOrder);
    // It walks in from outside whatever the door says: the boss never drops
    // (the content check keeps it off hatches).
    const eng::Vec2 spawn = door.positionSpawn;
    transform().setPosition({spawn.x, spawn.y, 0});
    body->setCurrentPlatform(door.platform());
    _currentSpeed = speed;
    // Starting from the spawn point keeps the jump from its previous place from counting as a
    // climb.
    oldPosition = spawn;
    body->setAttack(false);
    _onStairs = false;
    directionTowards(door.positionDoor().x);
    gameObject().setActive(true);
    // Not kept: nothing re-plans it before it is alive, and the presentation
    // makes its first choice.
    startSequence(CheckPoint(door.positionDoor().x, {act(Act::ActivateZombie)}, false));
}

void ControllerZombieBossLevel5::onFixedUpdate() {
    ZombieBossLevel5* body = _zombieBossLevel5.get();
    // Out of breath it stands, whatever it has chosen meanwhile.
    if (!body || body->dyspnea()) return;
    const eng::Vec2 p = posVec2();
    // Only a rise adds speed: 2 becomes 3 when walking and 6.5 becomes 7.5 when charging, while
    // going down adds nothing.
    const float climb = p.y - oldPosition.y > kClimbingRise ? plusForSpeed : 0;
    body->Move(_direction, _currentSpeed + climb);
    oldPosition = posVec2();
}

}  // namespace vastyn
