#include "zombies/Zombie.hpp"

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

void Zombie::onCreate() {
    BaseZombie::onCreate();
    eng::GameObject& self = gameObject();
    if (eng::GameObject* health = self.findChild(zombie::kHealth)) {
        _transformHealth = health;
        if (auto* h = health->getComponent<ZombieHealth>())
            h->Hitting.subscribe(this, [this] { Push(); });
        const eng::Transform& t = health->transform();
        _normalPoseHealth = {t.localPosition().xy(), t.localEulerAngles()};
    }
    _listZombieHead = engine().componentAt<ListZombieHead>(zombie::kZombies);
}

void Zombie::onEnable() {
    BaseZombie::onEnable();
    _readyPush = true;
    _push = _fall = _bookcase = _fly = false;
    setLegsEnabled(true);
    setHealthPose(_normalPoseHealth);
}

double Zombie::now() const {
    return engine().time().time();
}

void Zombie::play(const Animation& clip) {
    if (_zombieAnimation) _zombieAnimation->StartAnimation(clip.sprites, clip.timeOnFrame());
}

void Zombie::setHealthPose(const Pose& pose) {
    if (!_transformHealth) return;
    eng::Transform& t = _transformHealth->transform();
    t.setLocalPosition({pose.position.x, pose.position.y, 0});
    t.setLocalEulerAngles(pose.rotation);
}

void Zombie::stopAction() {
    stopSequence(_action);
}

void Zombie::Live() {
    BaseZombie::Live();
    const int order = engine().random().range(1, 3);
    if (!_spriteRenderer) return;
    _spriteRenderer->setSortingOrder(order);
    if (_zombieManager) {
        const auto& colors = _zombieManager->colorSortingOrder();
        if (order < static_cast<int>(colors.size()))
            _spriteRenderer->setColor(colors[static_cast<size_t>(order)]);
    }
}

// --- attack ------------------------------------------------------------------

void Zombie::Attack(eng::Vec2 direction) {
    if (_push || _death || _fall || _bookcase) return;
    StopMove();
    face(direction.x);
    play(animAttack);
    _action = startSequence(CoroutineAttack());
}

eng::Sequence Zombie::CoroutineAttack() {
    _stopMove = true;
    _attack = true;
    const float n = static_cast<float>(animAttack.sprites.size());
    const float t = n > 0 ? animAttack.duration / n * static_cast<float>(frameDealingDamage) : 0;
    co_await eng::WaitForSeconds{t};
    if (PlayerInfo* hero = _playerInfo.get()) {
        // Reach is measured as it stands, so a hero exactly at it is hit.
        const float d =
            eng::Vec3::distance(transform().position(), hero->thisTransform().position());
        if (d <= distanceDealingDamage)
            if (IPlayerHealth* health = hero->playerHealth()) health->TakingDamage(damage);
    }
    co_await eng::WaitForSeconds{std::max(0.0f, animAttack.duration - t)};
    _stopMove = false;
    _attack = false;
    PlayMoveAnimation();
}

// --- push --------------------------------------------------------------------

void Zombie::Push() {
    if (!_readyPush || _fall || _bookcase || _death) return;
    play(animHitting);
    const float heroX = _playerInfo ? _playerInfo->posVec2().x : 0.0f;
    const eng::Vec2 d{transform().position().x - heroX >= 0 ? 1.0f : -1.0f, 0};
    // It turns to the hero while it is thrown back.
    face(d.x < 0 ? 1.0f : -1.0f);
    if (_push || _attack) {
        _attack = false;
        stopAction();
    }
    _action = startSequence(CoroutinePush(d));
}

eng::Sequence Zombie::CoroutinePush(eng::Vec2 d) {
    const double start = now();
    _stopMove = true;
    _readyPush = false;
    _push = true;
    const double length = animHitting.duration;
    for (;;) {
        const double elapsed = now() - start;
        if (elapsed >= length) break;
        setVelocity(d * kPushSpeed);
        if (elapsed > length / 2) _readyPush = true;
        co_await eng::NextFixedStep{};
    }
    _readyPush = true;
    _stopMove = false;
    _push = false;
    PlayMoveAnimation();
}

// --- fall --------------------------------------------------------------------

void Zombie::Fall(eng::Vec2 direction, eng::Vec2 endPosition) {
    if (_death) return;
    _stopMove = true;
    if (_push) {
        stopAction();
        // A push cut short by the drop is over: left set, it would refuse every
        // later attack and push of this zombie.
        _push = false;
        _readyPush = true;
    }
    _action = startSequence(CoroutineFall(direction, endPosition));
}

eng::Sequence Zombie::CoroutineFall(eng::Vec2 direction, eng::Vec2 endPosition) {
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
        setVelocity(direction * kStepInSpeed);
        co_await eng::NextFixedStep{};
    }

    // Flight, straight to the landing point.
    setVelocity({0, 0});
    if (_zombieAnimation) _zombieAnimation->StartAnimation(spritesFly, kFlyFrameSeconds);
    setHealthPose(poseHealthFallingFly);
    for (;;) {
        const eng::Vec3 p = transform().position();
        if (eng::Vec2::samePosition(p.xy(), endPosition)) break;
        const eng::Vec2 to = endPosition - p.xy();
        const float step = kFlySpeed * engine().time().deltaTime();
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
    if (_zombieManager && _zombieManager->soundsController())
        _zombieManager->soundsController()->PlayOneShot(clipBodyDrop, kBodyDropVolume);
    setHealthPose(poseHealthFallingClimbStart);
    const float n = static_cast<float>(animFallClimb.sprites.size());
    const float f = n > 0 ? animFallClimb.duration / n : animFallClimb.duration;
    co_await eng::WaitForSeconds{f * std::max(0.0f, n - 3)};
    setHealthPose(poseHealthFallingClimbEnd);
    co_await eng::WaitForSeconds{f * 2};
    setHealthPose(_normalPoseHealth);
    co_await eng::WaitForSeconds{f};

    StandartGravityScale();
    if (_iZombieController) _iZombieController->ChoiceOfAction();
    PlayMoveAnimation();
    _stopMove = false;
    _fall = false;
}

// --- bookcase ----------------------------------------------------------------

void Zombie::ContactBookcase(eng::Collider&) {
    if (_push) return;
    startSequence(CoroutineBookcase());
}

eng::Sequence Zombie::CoroutineBookcase() {
    _bookcase = true;
    _stopMove = true;
    const eng::Vec3 p = transform().position();
    transform().setPosition({p.x + _facing * distanceOffsetOnBookcase, p.y, p.z});
    play(animBookcase);
    const float t = animBookcase.timeOnFrame();
    for (size_t i = 0; i < animBookcase.sprites.size(); ++i) {
        if (i < posesHealthBookcase.size()) setHealthPose(posesHealthBookcase[i]);
        co_await eng::WaitForSeconds{t};
    }
    setHealthPose(_normalPoseHealth);
    _bookcase = false;
    // One that died in it stays where it fell.
    if (!_death) {
        _stopMove = false;
        PlayMoveAnimation();
    }
}

// --- death -------------------------------------------------------------------

void Zombie::Death(bool headshot) {
    if (_death) return;
    BaseZombie::Death(headshot);
    const eng::Vec2 at = posVec2();
    const Animation* clip = headshot ? &animDeathHeadshot : &animDeath;
    eng::Vec2 headFrom = posHead;
    if (_fall) {
        stopAction();
        if (_fly) {
            clip = headshot ? &animDeathHeadshotFallingFly : &animDeathFallingFly;
            headFrom = posHeadFallingFly;
            // The corpse drops out of the air.
            setLegsEnabled(false);
            SetGravityScale(kAirborneCorpseGravity);
        } else {
            clip = headshot ? &animDeathHeadshotFallingClimb : &animDeathFallingClimb;
            headFrom = posHeadFallingClimb;
        }
    }
    _lastDeath = clip;
    play(*clip);
    if (headshot && _listZombieHead) {
        // The offsets are drawn for a zombie facing right.
        _listZombieHead->PushHead({at.x + _facing * headFrom.x, at.y + headFrom.y}, spriteHead,
                                  spritesBoomHead);
    }
    if (_push || _attack) stopAction();
    _stopMove = true;
    setVelocity({0, 0});
    startSequence(CoroutineCorpse());
}

eng::Sequence Zombie::CoroutineCorpse() {
    if (_zombieManager && _iZombieController)
        _zombieManager->RemoveActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    co_await eng::WaitForSeconds{animDeath.duration};
    if (_zombieManager && _iZombieController)
        _zombieManager->AddNotActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    gameObject().setActive(false);
}

// --- state -------------------------------------------------------------------

Zombie::State Zombie::state() const {
    if (!gameObject().activeInHierarchy()) return State::Pooled;
    if (_corpse) return State::Dead;
    if (!_alive && !_fall) return State::WalkingIn;
    if (_fall) return State::Falling;
    if (_bookcase) return State::Bookcase;
    if (_push) return State::Pushed;
    if (_attack) return State::Attacking;
    return State::Walking;
}

const char* Zombie::stateName(State s) {
    switch (s) {
        case State::Pooled:
            return "pooled";
        case State::WalkingIn:
            return "walkingIn";
        case State::Walking:
            return "walking";
        case State::Attacking:
            return "attacking";
        case State::Pushed:
            return "pushed";
        case State::Falling:
            return "falling";
        case State::Bookcase:
            return "bookcase";
        case State::Dead:
            return "dead";
    }
    return "walking";
}

}  // namespace vastyn
