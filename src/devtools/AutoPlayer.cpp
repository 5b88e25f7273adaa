#include "devtools/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "hero/HeroPaths.hpp"
#include "hero/PlayerAction.hpp"
#include "hero/PlayerAnimation.hpp"
#include "hero/PlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"
#include "house/FallStairs.hpp"
#include "house/HouseMap.hpp"
#include "house/IStairs.hpp"
#include "house/JumpIntoThePit.hpp"
#include "house/ManualLadderDown.hpp"
#include "house/ManualLadderUp.hpp"
#include "house/Stairs.hpp"
#include "hud/ButtonAction.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/InterfaceController.hpp"
#include "pickups/DropAmmo.hpp"
#include "pickups/DropedAmmoController.hpp"
#include "pickups/ManagerDropMedKit.hpp"
#include "pickups/SmallMedKit.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/Button.hpp"
#include "weapons/IControllableWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "zombies/BaseZombie.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieHit.hpp"
#include "zombies/ZombieManager.hpp"

namespace vastyn {
namespace {

constexpr float kStorey = HouseMap::kStoreyHeight;
// Head shots between these, body shots nearer and beyond.
constexpr float kHeadShotNear = 2.5f;
constexpr float kHeadShotRange = 7.0f;
// How far off the aim may be and the shot still worth firing: the angle half
// a target subtends, within these bounds (radians).
constexpr float kAimHalfWidth = 0.3f;
constexpr float kAimLeast = 0.03f;
constexpr float kAimMost = 0.4f;
// Another zombie must be this much nearer to take over as the target.
constexpr float kKeepTarget = 1.5f;
// Game seconds he waits for zombies to come into sight before he goes after
// them: a few, or, when many are about (they are on their way), much later.
constexpr double kPatience = 5.0;
constexpr double kPatienceWithMany = 20.0;
constexpr size_t kFewEnough = 3;
// A zombie nearer than this on his floor is backed away from.
constexpr float kTooClose = 2.4f;
// Where he waits before stepping onto a flight: past its end zone on the floor side.
constexpr float kApproach = 1.7f;
constexpr float kClose = 0.15f;
// Stepping onto a flight that has not taken him by then starts the approach again.
constexpr double kStepOnSeconds = 2.0;
// A bookcase falls 0.6 s after the press and kills within 1.2 of its foot.
constexpr float kBookcaseReach = 1.0f;
constexpr float kBookcaseComing = 1.9f;
// Waiting, he stands this far right of a standing bookcase (inside the reach
// of its action) within this distance of him.
constexpr float kAmbushSpot = 1.4f;
constexpr float kAmbushReach = 12.0f;
// A lying bookcase this close ahead is jumped.
constexpr float kJumpAhead = 1.75f;
// Between two presses of the next-weapon button.
constexpr double kSwitchPause = 0.5;
// A pickup this near on his floor is worth the walk; one he has not reached
// in this long (behind a wall, say) is left.
constexpr float kPickupReach = 9.0f;
constexpr double kPickupPatience = 4.0;
constexpr float kPickupClear = 4.0f;

float sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// The aim the attack joystick gives for a pull along `d`: never steeper than
// its sideways half (the weapon never points up or down).
eng::Vec2 joystickAim(eng::Vec2 d, float facing) {
    if (std::fabs(d.x) < 0.5f) d.x = (d.x != 0 ? sign(d.x) : facing) * 0.5f;
    return d.normalized();
}

int floorOf(float y) {
    return static_cast<int>(std::lround(y / kStorey));
}

}  // namespace

AutoPlayer& AutoPlayer::install(eng::Engine& engine) {
    auto player = std::make_shared<AutoPlayer>(engine);
    engine.setService<AutoPlayer>(player);
    engine.addSystem(player.get());
    return *player;
}

AutoPlayer::AutoPlayer(eng::Engine& engine) : _engine(engine) {}

const char* AutoPlayer::doingName(Doing d) {
    switch (d) {
        case Doing::Nothing:
            return "nothing";
        case Doing::Fighting:
            return "fighting";
        case Doing::Collecting:
            return "collecting";
        case Doing::Travelling:
            return "travelling";
        case Doing::Waiting:
            return "waiting";
        case Doing::Done:
            return "done";
    }
    return "nothing";
}

eng::Vec2 AutoPlayer::heroAt() const {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    return info ? info->posVec2() : eng::Vec2{};
}

int AutoPlayer::heroFloor() const {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    return info ? info->currentPlatform : 0;
}

float AutoPlayer::floorY(int floor) const {
    return HouseMap::storeyY(floor);
}

// --- looking -----------------------------------------------------------------

bool AutoPlayer::look() {
    eng::GameObject* level = _engine.find("LevelData");
    if (!level || !_engine.find(hero::kPlayer)) {
        _level = nullptr;
        return false;
    }
    if (level != _level) {
        _level = level;
        findWays();
    }
    _alive.clear();
    if (const auto* zombies = level->getComponent<ZombieManager>())
        for (const auto& list : zombies->listActiveZombies)
            for (const auto& c : list)
                if (auto* component = dynamic_cast<eng::Component*>(c.get()))
                    if (auto* body = component->gameObject().getComponent<BaseZombie>())
                        if (body->alive()) _alive.push_back(body);
    return true;
}

void AutoPlayer::findWays() {
    _ways.clear();
    _bookcases = _level->getComponentsInChildren<Bookcase>(true);
    for (const Stairs* s : _level->getComponentsInChildren<Stairs>(true)) {
        const Vector2Int p = s->getPlatforms();
        Way up;
        up.kind = Way::Kind::Flight;
        up.stairs = s;
        up.x = up.exitX = s->posXEnter();
        // The landing lies on the flight's side; he steps on from the other.
        up.outward = s->leftStairs() ? 1.0f : -1.0f;
        up.from = p.x;
        up.to = p.y;
        Way down = up;
        down.from = p.y;
        down.to = p.x;
        _ways.push_back(up);
        _ways.push_back(down);
    }
    for (const ManualLadderUp* l : _level->getComponentsInChildren<ManualLadderUp>(true))
        _ways.push_back({Way::Kind::Ladder, floorOf(l->startPosition.y), floorOf(l->endPosition.y),
                         l->transform().position().x, l->endPosition.x, nullptr, 1});
    for (const ManualLadderDown* l : _level->getComponentsInChildren<ManualLadderDown>(true))
        _ways.push_back({Way::Kind::Ladder, floorOf(l->startPosition.y), floorOf(l->endPosition.y),
                         l->transform().position().x, l->endPosition.x, nullptr, 1});
    for (const JumpIntoThePit* j : _level->getComponentsInChildren<JumpIntoThePit>(true)) {
        const float x = j->transform().position().x;
        _ways.push_back({Way::Kind::Pit, floorOf(j->transform().position().y), floorOf(j->p2.y), x,
                         j->p2.x, nullptr, 1});
    }
}

bool AutoPlayer::clearShot(eng::Vec2 point, const BaseZombie& body) const {
    const auto* weapons = _engine.componentAt<ManagerWeapons>(hero::kWeapons);
    auto* physics = _engine.service<eng::PhysicsWorld>();
    if (!weapons || !physics) return false;
    const eng::Vec2 from = weapons->shotPoint();
    const eng::Vec2 d = point - from;
    if (d.sqrLength() < 1e-6f) return true;
    // Along the aim the joystick can give, as far as a bullet goes.
    auto hit =
        physics->raycast(from, joystickAim(d.normalized(), sign(d.x)), 40, weapons->enemyLayer);
    if (!hit) return false;
    for (const eng::GameObject* o = &hit->collider->gameObject(); o; o = o->parent())
        if (o == &body.gameObject()) return true;
    return false;
}

// --- deciding ------------------------------------------------------------------

void AutoPlayer::processInput() {
    Intent intent;
    if (!look()) {
        _doing = Doing::Nothing;
        apply(intent);
        return;
    }
    const auto* waves = _level->getComponent<WaveController>();
    const auto* health = _engine.componentAt<PlayerHealth>(hero::kPlayer);
    if ((waves && waves->won()) || (health && health->death())) {
        _doing = Doing::Done;
        apply(intent);
        if (!_quitAsked) _engine.requestQuit();
        _quitAsked = true;
        return;
    }
    if (!InterfaceController::clickAvailable) {
        // A climb, a drop or a jump runs; the controls are his again after it.
        apply(intent);
        return;
    }
    countFlights();
    decide(intent);
    apply(intent);
}

void AutoPlayer::decide(Intent& out) {
    const auto* weapons = _engine.componentAt<ManagerWeapons>(hero::kWeapons);
    const eng::Vec2 from = weapons ? weapons->shotPoint() : heroAt();
    Target best, kept;
    for (BaseZombie* z : _alive) {
        const eng::GameObject* health = z->goHealth();
        if (!health) continue;
        const float distance = eng::Vec2::distance(z->posVec2(), from);
        if (best.body && distance >= best.distance && z != _target) continue;
        // Where to shoot, best first: the head at middle range, the body near
        // (where the aim swings fast) and far (where the spread grows).
        const ZombieHit* head = nullptr;
        const ZombieHit* body = nullptr;
        for (const ZombieHit* area : health->getComponentsInChildren<ZombieHit>(false)) {
            const ZombieHit*& slot = area->head ? head : body;
            if (!slot) slot = area;
        }
        const ZombieHit* order[2] = {head, body};
        if (distance < kHeadShotNear || distance >= kHeadShotRange) std::swap(order[0], order[1]);
        for (const ZombieHit* a : order) {
            if (!a) continue;
            const eng::Vec2 p = a->transform().position().xy();
            if (!clearShot(p, *z)) continue;
            if (z == _target) kept = {z, p, distance};
            if (!best.body || distance < best.distance) best = {z, p, distance};
            break;
        }
    }
    // The one he is shooting at stays his target unless another is much nearer.
    if (kept.body && kept.distance < best.distance + kKeepTarget) best = kept;
    _target = best.body;
    chooseWeapon(out);
    heal(out);
    const double now = _engine.time().time();
    // His patience counts from when the first of them comes alive unseen.
    if (_alive.empty()) _lastSeen = now;
    if (best.body) {
        _doing = Doing::Fighting;
        _lastSeen = now;
        fight(best, out);
    } else if (collect(out)) {
        // Nothing to shoot: what lies near first.
    } else if (now - _lastSeen > kPatience &&
               (_alive.size() <= kFewEnough || now - _lastSeen > kPatienceWithMany)) {
        travel(out);
    } else {
        // They are coming for him: he holds his ground a while first.
        wait(out);
    }
    useBookcases(out);
}

void AutoPlayer::fight(const Target& target, Intent& out) {
    const auto* weapons = _engine.componentAt<ManagerWeapons>(hero::kWeapons);
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    if (!weapons || !info) return;
    const eng::Vec2 from = weapons->shotPoint();
    const IControllableWeapon* weapon = weapons->GetCurrentWeapon();
    const bool loaded = weapon && weapon->magazin() && !weapon->magazin()->empty();
    if (loaded) {
        // With a round in (a shotgun loading shell by shell), aiming cuts the
        // reload short and fires; with none, the stick rests until it is done.
        out.aim = joystickAim((target.point - from).normalized(), 1);
        // The stick's aim follows smoothly: fire once it points at him, the
        // nearer the looser (a body is as wide at 2 units as a head at 7).
        const float allowed =
            std::clamp(std::atan2(kAimHalfWidth, target.distance), kAimLeast, kAimMost);
        out.fire = eng::Vec2::dot(weapons->aim().normalized(), out.aim) > std::cos(allowed);
    }

    // Keep out of reach of the nearest on his floor while he shoots.
    if (info->onStairs) return;
    const eng::Vec2 at = heroAt();
    const BaseZombie* nearest = nullptr;
    for (const BaseZombie* z : _alive) {
        const eng::Vec2 p = z->posVec2();
        if (std::fabs(p.y - at.y) > 1.5f || std::fabs(p.x - at.x) > kTooClose) continue;
        if (!nearest || std::fabs(p.x - at.x) < std::fabs(nearest->posVec2().x - at.x)) nearest = z;
    }
    if (!nearest) return;
    const float away = sign(at.x - nearest->posVec2().x);
    const float dir = away != 0 ? away : 1.0f;
    // Backing into a wall, or into another zombie, he stands and shoots instead.
    auto* physics = _engine.service<eng::PhysicsWorld>();
    const uint32_t walls = weapons->enemyLayer;  // walls and slabs are in the shots' layers
    bool room = true;
    if (physics) {
        auto hit = physics->raycast({at.x, at.y + 0.6f}, {dir, 0}, 1.5f, walls);
        room = !hit || hit->collider->gameObject().compareTag("E");
    }
    for (const BaseZombie* z : _alive) {
        const eng::Vec2 p = z->posVec2();
        if (std::fabs(p.y - at.y) < 1.5f && dir * (p.x - at.x) > 0 && dir * (p.x - at.x) < 3.0f)
            room = false;
    }
    if (room) out.run = dir;
}

bool AutoPlayer::collect(Intent& out) {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    const auto* health = _engine.componentAt<PlayerHealth>(hero::kPlayer);
    if (!info || !health || info->onStairs) return false;
    const eng::Vec2 at = heroAt();
    const float floor = floorY(heroFloor());
    const eng::Component* goal = nullptr;
    float goalX = 0;
    bool givenUpLies = false;
    auto consider = [&](const eng::Component& c) {
        if (&c == _givenUp) {
            givenUpLies = true;
            return;
        }
        const eng::Vec2 p = c.transform().position().xy();
        if (p.y < floor - 0.5f || p.y > floor + 3.5f) return;
        const float d = std::fabs(p.x - at.x);
        if (d < kPickupReach && (!goal || d < std::fabs(goalX - at.x))) goal = &c, goalX = p.x;
    };
    if (const auto* ammo = _level->getComponent<DropedAmmoController>())
        for (const auto& box : ammo->boxes())
            if (box && box->inPlay()) consider(*box);
    // A kit heals only a hurt hero; at full health he would leave it lying anyway.
    if (health->currentHealth() < health->health)
        if (const auto* kits = _level->getComponent<ManagerDropMedKit>())
            for (const auto& kit : kits->kits())
                if (kit && kit->inPlay()) consider(*kit);
    // The pools hand a box or kit out again: given up once is not for ever.
    if (!givenUpLies) _givenUp = nullptr;
    if (!goal) {
        _collecting = nullptr;
        return false;
    }
    // Not past a zombie on his floor, nor towards one near the way.
    const float lo = std::min(at.x, goalX) - kPickupClear,
                hi = std::max(at.x, goalX) + kPickupClear;
    for (const BaseZombie* z : _alive) {
        const eng::Vec2 p = z->posVec2();
        if (std::fabs(p.y - at.y) < 1.5f && p.x > lo && p.x < hi) return false;
    }
    const double now = _engine.time().time();
    // His patience counts the walk itself, not a fight that broke it off.
    if (goal != _collecting || _doing != Doing::Collecting)
        _collecting = goal, _collectingSince = now;
    if (now - _collectingSince > kPickupPatience) {
        _givenUp = goal;
        _collecting = nullptr;
        return false;
    }
    _doing = Doing::Collecting;
    out.run = goalX >= at.x ? 1.0f : -1.0f;
    return true;
}

void AutoPlayer::heal(Intent& out) {
    const auto* health = _engine.componentAt<PlayerHealth>(hero::kPlayer);
    const auto* button = _engine.componentAt<eng::Button>(controls::kButtonMedKit);
    // At half health, with a kit in the stock (the button is off without one).
    if (!health || !button || !button->isActiveAndEnabled() || !button->interactable()) return;
    out.medKit = 2 * health->currentHealth() <= health->health;
}

void AutoPlayer::chooseWeapon(Intent& out) {
    const auto* weapons = _engine.componentAt<ManagerWeapons>(hero::kWeapons);
    const auto* animation = weapons ? weapons->playerAnimation.get() : nullptr;
    if (!weapons) return;
    const IControllableWeapon* weapon = weapons->GetCurrentWeapon();
    const Magazine* m = weapon ? weapon->magazin() : nullptr;
    if (!m) return;
    const double now = _engine.time().unscaledTime();
    const bool reloading = animation && animation->reloadAmmo();
    // The weapons with limited ammunition first: the pistol, which never runs
    // dry, is the one he ends on. He leaves it again for a full magazine, not
    // for the few cartridges of one box.
    bool otherHasAmmo = false;
    for (int i = 0; i < weapons->weaponCount(); ++i) {
        const IControllableWeapon* w = weapons->GetNumberWeapon(i);
        const Magazine* wm = w ? w->magazin() : nullptr;
        if (i != weapons->currentWeapon() && wm && !wm->endlessAmmo &&
            wm->currentBulletsInMagazine() + wm->currentBullets() >=
                std::max(wm->maxCountBullets, 1))
            otherHasAmmo = true;
    }
    const bool dry = m->empty() && !m->endlessAmmo && m->currentBullets() == 0;
    if (((m->endlessAmmo && otherHasAmmo) || dry) && now - _lastSwitch > kSwitchPause) {
        out.nextWeapon = true;
        _lastSwitch = now;
        return;
    }
    if (m->empty() && !reloading && (m->endlessAmmo || m->currentBullets() > 0)) out.reload = true;
}

// --- getting about -------------------------------------------------------------

const AutoPlayer::Way* AutoPlayer::nextWay(int floor) const {
    const int start = heroFloor();
    if (floor == start) return nullptr;
    // The cheapest way by walking distance; a house has a handful of floors.
    constexpr float kInf = std::numeric_limits<float>::max();
    constexpr int kFloors = 16;
    float cost[kFloors];
    float at[kFloors];
    const Way* first[kFloors] = {};
    bool done[kFloors] = {};
    std::fill(cost, cost + kFloors, kInf);
    if (start < 0 || start >= kFloors || floor < 0 || floor >= kFloors) return nullptr;
    cost[start] = 0;
    at[start] = heroAt().x;
    for (;;) {
        int n = -1;
        for (int i = 0; i < kFloors; ++i)
            if (!done[i] && cost[i] < kInf && (n < 0 || cost[i] < cost[n])) n = i;
        if (n < 0 || n == floor) break;
        done[n] = true;
        for (const Way& w : _ways) {
            if (w.from != n || w.to < 0 || w.to >= kFloors) continue;
            const float length = w.kind == Way::Kind::Flight ? 2 * kStorey : 3.0f;
            const float c = cost[n] + std::fabs(at[n] - w.x) + length;
            if (c < cost[w.to]) {
                cost[w.to] = c;
                at[w.to] = w.exitX;
                first[w.to] = n == start ? &w : first[n];
            }
        }
    }
    return first[floor];
}

void AutoPlayer::wait(Intent& out) {
    _doing = Doing::Waiting;
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    if (!info) return;
    // Not on a flight, where he would stand in their way half up it.
    if (info->onStairs) return onStairs(heroFloor(), out);
    // Beside a standing bookcase on his floor, if there is one near: whoever
    // comes for him from its far side walks under it.
    const eng::Vec2 at = heroAt();
    const Bookcase* best = nullptr;
    for (const Bookcase* b : _bookcases)
        if (b->state() == Bookcase::State::Standing &&
            std::fabs(b->transform().position().y - at.y) < 1.0f &&
            std::fabs(b->posX() - at.x) < kAmbushReach &&
            (!best || std::fabs(b->posX() - at.x) < std::fabs(best->posX() - at.x)))
            best = b;
    if (!best) return;
    const float dx = best->posX() + kAmbushSpot - at.x;
    if (std::fabs(dx) > kClose) out.run = sign(dx);
}

void AutoPlayer::travel(Intent& out) {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    if (!info) return;
    const eng::Vec2 at = heroAt();
    // The nearest zombie, counting a floor between as a long way.
    const BaseZombie* goal = nullptr;
    float goalCost = 0;
    for (const BaseZombie* z : _alive) {
        const float c = std::fabs(z->posVec2().x - at.x) +
                        30.0f * static_cast<float>(std::abs(z->currentPlatform() - heroFloor()));
        if (!goal || c < goalCost) goal = z, goalCost = c;
    }
    if (!goal) {
        _doing = Doing::Waiting;
        _approached = nullptr;
        if (info->onStairs) onStairs(heroFloor(), out);
        return;
    }
    _doing = Doing::Travelling;
    const int floor = goal->currentPlatform();
    if (info->onStairs) return onStairs(floor, out);
    if (floor == heroFloor()) {
        _approached = nullptr;
        // On his floor but out of sight: towards it.
        const float dx = goal->posVec2().x - at.x;
        if (std::fabs(dx) > kTooClose) out.run = sign(dx);
        return;
    }
    if (const Way* way = nextWay(floor)) takeWay(*way, out);
}

void AutoPlayer::onStairs(int goalFloor, Intent& out) {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    const IStairs* s = info ? info->currentStairs.get() : nullptr;
    if (!s) return;
    _approached = nullptr;
    const Vector2Int p = s->getPlatforms();
    // The end nearer the goal; he crosses the landing to reach the other one.
    const int end = std::abs(p.y - goalFloor) < std::abs(p.x - goalFloor) ? p.y : p.x;
    out.stairs = end == p.y ? 1 : -1;
    const bool there = info->currentPlatform == end;
    const float outward = s->leftStairs() ? 1.0f : -1.0f;
    const float heroX = heroAt().x;
    if (there) {
        // Off at the entry: on past its end zone to the floor side.
        _turned = false;
        const float dx = s->posXEnter() + outward * kApproach - heroX;
        out.run = std::fabs(dx) > 0.05f ? sign(dx) : outward;
        return;
    }
    // Into the landing's middle zone and out of it again, back the way he
    // came: leaving it with the switch set counts him on the far floor.
    if (!_turned && std::fabs(s->posXCenter() - heroX) < kClose) _turned = true;
    out.run = _turned ? outward : sign(s->posXCenter() - heroX);
}

void AutoPlayer::takeWay(const Way& way, Intent& out) {
    const eng::Vec2 at = heroAt();
    out.stairs = way.to > way.from ? 1 : -1;
    if (way.kind != Way::Kind::Flight) {
        _approached = nullptr;
        const float dx = way.x - at.x;
        if (std::fabs(dx) > kClose) {
            out.run = sign(dx);
            return;
        }
        const auto* action = _engine.componentAt<PlayerAction>(hero::kPlayer);
        if (action && action->buttonAction && action->buttonAction->hasAction()) {
            out.action = true;
            out.counts = way.kind == Way::Kind::Ladder ? &_stats.ladders : &_stats.pits;
        }
        return;
    }
    const double now = _engine.time().time();
    if (_approached && (_approached->stairs != way.stairs || _approached->from != way.from ||
                        now - _approachedAt > kStepOnSeconds))
        _approached = nullptr;
    if (!_approached) {
        // To the floor side of the entry first, so that he leaves its zone onto the flight.
        const float target = way.x + way.outward * kApproach;
        const float dx = target - at.x;
        if (std::fabs(dx) > kClose && way.outward * (at.x - target) < 0) {
            out.run = sign(dx);
            return;
        }
        _approached = &way;
        _approachedAt = now;
    }
    out.run = -way.outward;
}

void AutoPlayer::useBookcases(Intent& out) {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    const auto* action = _engine.componentAt<PlayerAction>(hero::kPlayer);
    if (!info || info->onStairs || !action || !action->buttonAction ||
        !action->buttonAction->hasAction())
        return;
    const eng::Vec2 at = heroAt();
    for (const Bookcase* b : _bookcases) {
        if (std::fabs(b->transform().position().y - at.y) > 1.0f || !b->contact()) continue;
        if (b->state() == Bookcase::State::Standing) {
            // Onto a zombie at its foot, or about to be when it falls.
            for (const BaseZombie* z : _alive) {
                const eng::Vec2 p = z->posVec2();
                if (std::fabs(p.y - at.y) > 1.0f) continue;
                const float off = p.x - b->posX();
                const bool coming = std::fabs(off) < kBookcaseComing && sign(off) != 0 &&
                                    sign(z->facing()) == -sign(off);
                if (std::fabs(off) < kBookcaseReach || coming) {
                    out.action = true;
                    out.counts = &_stats.bookcasesToppled;
                    return;
                }
            }
        } else if (b->state() == Bookcase::State::Lying && out.run != 0) {
            const float ahead = out.run * (b->posX() - at.x);
            if (ahead > 0 && ahead < kJumpAhead) {
                out.action = true;
                out.counts = &_stats.jumps;
            }
        }
    }
    for (const BookcaseDroped* b : _level->getComponentsInChildren<BookcaseDroped>(false)) {
        if (std::fabs(b->transform().position().y - at.y) > 1.0f || out.run == 0) continue;
        const float ahead = out.run * (b->posX() - at.x);
        if (ahead > 0 && ahead < kJumpAhead) {
            out.action = true;
            out.counts = &_stats.jumps;
        }
    }
}

// --- the controller ------------------------------------------------------------

void AutoPlayer::apply(const Intent& in) {
    auto* input = _engine.service<eng::Input>();
    if (!input) return;
    using A = eng::GamepadAxis;
    using B = eng::GamepadButton;
    // The stairs switch follows the stick's last pull up or down; sideways
    // alone leaves it as it is.
    input->injectGamepadAxis(A::LeftX, in.run);
    input->injectGamepadAxis(A::LeftY, in.stairs * 0.5f);
    const bool aimed = in.aim.sqrLength() > 0;
    input->injectGamepadAxis(A::RightX, aimed ? in.aim.x : 0);
    input->injectGamepadAxis(A::RightY, aimed ? in.aim.y : 0);
    input->injectGamepadAxis(A::RightTrigger, in.fire ? 1.0f : 0.0f);
    // A press is one frame down, then at least one up.
    auto press = [&](B button, bool want, bool& held) {
        const bool down = want && !held;
        input->injectGamepadButton(button, down);
        held = down;
    };
    const bool acted = in.action && !_actionHeld;
    const bool reloaded = in.reload && !_reloadHeld;
    const bool switched = in.nextWeapon && !_nextHeld;
    const bool healed = in.medKit && !_medKitHeld;
    press(B::A, in.action, _actionHeld);
    press(B::X, in.reload, _reloadHeld);
    press(B::RightShoulder, in.nextWeapon, _nextHeld);
    press(B::LeftShoulder, in.medKit, _medKitHeld);
    if (acted && in.counts) ++*in.counts;
    _stats.reloads += reloaded;
    _stats.weaponSwitches += switched;
    _stats.medKits += healed;
}

void AutoPlayer::countFlights() {
    const auto* info = _engine.componentAt<PlayerInfo>(hero::kPlayer);
    const bool on = info && info->onStairs;
    // A flight counts once he is off it on another floor than he stepped on from.
    if (on && !_wasOnStairs) _stairsFrom = heroFloor();
    if (!on && _wasOnStairs && heroFloor() != _stairsFrom) ++_stats.flights;
    _wasOnStairs = on;
    if (!on) _turned = false;
}

}  // namespace vastyn
