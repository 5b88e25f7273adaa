#include "zombies/FatZombie.hpp"

#include <algorithm>

#include "core/SoundsController.hpp"
#include "hero/IPlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/IZombieManager.hpp"
#include "zombies/ListZombieHead.hpp"
#include "zombies/ZombieAnimation.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {
namespace {

// Its hit areas stand at their places in the template: the zero pose.
const FatZombie::Pose kZeroPose{};

}  // namespace

void FatZombie::onCreate() {
    BaseZombie::onCreate();
    eng::GameObject& self = gameObject();
    if (eng::GameObject* health = self.findChild(zombie::kHealth)) {
        _transformHealth = health;
        if (auto* h = health->getComponent<ZombieHealth>())
            h->Hitting.subscribe(this, [this] { Push(); });
    }
    _listZombieHead = engine().componentAt<ListZombieHead>(zombie::kZombies);
}

void FatZombie::onEnable() {
    // A corpse goes back to its pool with any slow-down cut off where it was:
    // the next one out of the pool walks at its own pace.
    _scaleSpeedMove = 1;
    if (_zombieAnimation) _zombieAnimation->scaleLoopAnimation = 1;
    BaseZombie::onEnable();
    _push = _fall = _bookcase = _fly = false;
    setLegsEnabled(true);
    setHealthPose(kZeroPose);
}

double FatZombie::now() const {
    return engine().time().time();
}

void FatZombie::play(const Animation& clip) {
    if (_zombieAnimation) _zombieAnimation->StartAnimation(clip.sprites, clip.timeOnFrame());
}

void FatZombie::playOneShot(const eng::AudioClipPtr& clip, float volume) {
    if (_zombieManager && _zombieManager->soundsController())
        _zombieManager->soundsController()->PlayOneShot(clip, volume);
}

void FatZombie::setHealthPose(const Pose& pose) {
    if (!_transformHealth) return;
    eng::Transform& t = _transformHealth->transform();
    t.setLocalPosition({pose.position.x, pose.position.y, 0});
    t.setLocalEulerAngles(pose.rotation);
}

void FatZombie::Live() {
    BaseZombie::Live();
    const int order = engine().random().range(0, 3);
    if (!_spriteRenderer) return;
    _spriteRenderer->setSortingOrder(order);
    if (_zombieManager) {
        const auto& colors = _zombieManager->colorSortingOrder();
        if (order < static_cast<int>(colors.size()))
            _spriteRenderer->setColor(colors[static_cast<size_t>(order)]);
    }
}

// --- slow-down -----------------------------------------------------------------

void FatZombie::Push() {
    stopSequence(_slowDown);
    _slowDown = startSequence(CoroutineSlowDown());
}

eng::Sequence FatZombie::CoroutineSlowDown() {
    _push = true;
    if (_zombieAnimation) _zombieAnimation->scaleLoopAnimation = kSlowAnimation;
    _scaleSpeedMove = kSlowSpeed;
    co_await eng::WaitForSeconds{kSlowDownSeconds};
    if (_zombieAnimation) _zombieAnimation->scaleLoopAnimation = 1;
    _scaleSpeedMove = 1;
    _push = false;
}

// --- attack --------------------------------------------------------------------

void FatZombie::stopAttack() {
    stopSequence(_action);
    stopSequence(_lunge);
}

void FatZombie::Attack(eng::Vec2 direction) {
    if (_death || _fall || _bookcase) return;
    // A re-plan clears the attack flag, and the chase then asks again while a
    // lunge still runs: the new one replaces it rather than hurting twice. The
    // flag is no guide to whether one runs, so whatever runs is stopped.
    stopAttack();
    StopMove();
    face(direction.x);
    play(animAttack);
    _action = startSequence(CoroutineDamage());
    _lunge = startSequence(CoroutineLunge(direction));
}

eng::Sequence FatZombie::CoroutineLunge(eng::Vec2 direction) {
    _attack = true;
    const double start = now();
    const eng::Vec2 d = direction.normalized();
    play(animAttack);
    setVelocity({0, 0});
    _stopMove = true;
    while (now() - start < animAttack.duration) {
        // Up or down a slope too: it throws itself at the hero where he is.
        setVelocity(d * kLungeSpeed);
        co_await eng::NextFixedStep{};
    }
    setVelocity({0, 0});
    if (engine().random().range(0.0f, 100.0f) < kRoarChance) {
        playOneShot(clipRoar, 1);
        play(animRoarAttack);
        co_await eng::WaitForSeconds{animRoarAttack.duration};
    } else {
        play(animDyspneaAttack);
        co_await eng::WaitForSeconds{animDyspneaAttack.duration};
    }
    _stopMove = false;
    _attack = false;
    PlayMoveAnimation();
}

eng::Sequence FatZombie::CoroutineDamage() {
    const float n = static_cast<float>(animAttack.sprites.size());
    const double frame = n > 0 ? animAttack.duration / n : 0;
    double waited = 0;
    for (int f : frameDealingDamage) {
        const double t = frame * f;
        co_await eng::WaitForSeconds{std::max(0.0, t - waited)};
        waited = std::max(waited, t);
        playOneShot(clipAttack, 1);
        PlayerInfo* hero = _playerInfo.get();
        if (!hero) continue;
        const float dist =
            eng::Vec3::distance(transform().position(), hero->thisTransform().position());
        // Strictly within reach: a hero exactly at it is missed.
        if (dist < distanceDealingDamage)
            if (IPlayerHealth* health = hero->playerHealth()) health->TakingDamage(damage);
    }
}

// --- fall ----------------------------------------------------------------------

void FatZombie::Fall(eng::Vec2 direction, eng::Vec2 endPosition) {
    if (_death) return;
    // A lunge can carry it over a pit's edge: the drop takes over from it, as
    // a lunge left running would keep steering the body and free it mid-air.
    if (_attack) {
        stopAttack();
        _attack = false;
    }
    _stopMove = true;
    _action = startSequence(CoroutineFall(direction, endPosition));
}

eng::Sequence FatZombie::CoroutineFall(eng::Vec2 direction, eng::Vec2 endPosition) {
    // Step in.
    _fall = true;
    _fly = true;
    play(animFall);
    _currentMaxGravityScale = 0;
    SetGravityScale(0);
    setLegsEnabled(false);
    setContactEnabled(false);
    const double start = now();
    while (now() - start < animFall.duration) {
        setVelocity(direction * Zombie::kStepInSpeed);
        co_await eng::NextFixedStep{};
    }

    // Flight, straight to the landing point.
    setVelocity({0, 0});
    if (_zombieAnimation) _zombieAnimation->StartAnimation(spritesFly, Zombie::kFlyFrameSeconds);
    setHealthPose(poseHealthFallingFly);
    for (;;) {
        const eng::Vec3 p = transform().position();
        if (eng::Vec2::samePosition(p.xy(), endPosition)) break;
        const eng::Vec2 to = endPosition - p.xy();
        const float step = Zombie::kFlySpeed * engine().time().deltaTime();
        const float dist = to.length();
        const eng::Vec2 next = dist <= step ? endPosition : p.xy() + to * (step / dist);
        transform().setPosition({next.x, next.y, 0});
        co_await eng::NextFrame{};
    }

    // Landing and the climb out.
    _fly = false;
    play(animFallClimb);
    setLegsEnabled(true);
    setContactEnabled(true);
    playOneShot(clipBodyDrop, Zombie::kBodyDropVolume);
    setHealthPose(poseHealthFallingClimbStart);
    const float n = static_cast<float>(animFallClimb.sprites.size());
    const float f = n > 0 ? animFallClimb.duration / n : animFallClimb.duration;
    co_await eng::WaitForSeconds{f * std::max(0.0f, n - 3)};
    setHealthPose(poseHealthFallingClimbEnd);
    co_await eng::WaitForSeconds{f * 2};
    setHealthPose(kZeroPose);
    co_await eng::WaitForSeconds{f};

    StandartGravityScale();
    if (_iZombieController) _iZombieController->ChoiceOfAction();
    PlayMoveAnimation();
    _stopMove = false;
    _fall = false;
}

// --- bookcase ------------------------------------------------------------------

void FatZombie::ContactBookcase(eng::Collider&) {
    startSequence(CoroutineBookcase());
}

eng::Sequence FatZombie::CoroutineBookcase() {
    _bookcase = true;
    _stopMove = true;
    const eng::Vec3 p = transform().position();
    transform().setPosition({p.x + facing() * distanceOffsetOnBookcase, p.y, p.z});
    play(animBookcase);
    const float t = animBookcase.timeOnFrame();
    for (size_t i = 0; i < animBookcase.sprites.size(); ++i) {
        if (i < posesHealthBookcase.size()) setHealthPose(posesHealthBookcase[i]);
        co_await eng::WaitForSeconds{t};
    }
    setHealthPose(kZeroPose);
    _bookcase = false;
    // One that died in it stays where it fell.
    if (!_death) {
        _stopMove = false;
        PlayMoveAnimation();
    }
}

// --- death ---------------------------------------------------------------------

void FatZombie::Death(bool headshot) {
    if (_death) return;
    BaseZombie::Death(headshot);
    const eng::Vec2 at = posVec2();
    const Animation* clip = headshot ? &animDeathHeadshot : &animDeath;
    eng::Vec2 headFrom = posHead;
    if (_fall) {
        stopSequence(_action);
        if (_fly) {
            clip = headshot ? &animDeathHeadshotFallingFly : &animDeathFallingFly;
            headFrom = posHeadFallingFly;
            // The corpse drops out of the air onto the floor below: with its
            // feet off, as they are in the flight, nothing would stop it short
            // of the bottom of the world.
            setLegsEnabled(true);
            _currentMaxGravityScale = Zombie::kAirborneCorpseGravity;
            SetGravityScale(Zombie::kAirborneCorpseGravity);
        } else {
            clip = headshot ? &animDeathHeadshotFallingClimb : &animDeathFallingClimb;
            headFrom = posHeadFallingClimb;
        }
    }
    _lastDeath = clip;
    play(*clip);
    if (headshot && _listZombieHead) {
        // The offsets are drawn for a zombie facing right.
        _listZombieHead->PushHead({at.x + facing() * headFrom.x, at.y + headFrom.y}, spriteHead,
                                  spritesBoomHead);
    }
    // A slow-down runs on: its end only puts the pace back.
    if (_attack) stopAttack();
    _stopMove = true;
    setVelocity({0, 0});
    startSequence(CoroutineCorpse());
}

eng::Sequence FatZombie::CoroutineCorpse() {
    if (_zombieManager && _iZombieController)
        _zombieManager->RemoveActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    co_await eng::WaitForSeconds{animDeath.duration};
    if (_zombieManager && _iZombieController)
        _zombieManager->AddNotActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    gameObject().setActive(false);
}

// --- state ---------------------------------------------------------------------

FatZombie::State FatZombie::state() const {
    if (!gameObject().activeInHierarchy()) return State::Pooled;
    if (_corpse) return State::Dead;
    if (!_alive && !_fall) return State::WalkingIn;
    if (_fall) return State::Falling;
    if (_bookcase) return State::Bookcase;
    if (_attack) return State::Attacking;
    return State::Walking;
}

}  // namespace vastyn
