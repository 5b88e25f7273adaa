#include "zombies/FatZombie.hpp"

#include <algorithm>

#include "hero/IPlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/IZombieManager.hpp"

namespace vastyn {

void FatZombie::onEnable() {
    // A corpse goes back to its pool with any slow-down cut off where it was:
    // the next one out of the pool walks at its own pace.
    setPace(1, 1);
    WalkerZombie::onEnable();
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
    startSlowDown(kSlowDownSeconds, kSlowAnimation, kSlowSpeed);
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

// --- death ---------------------------------------------------------------------

void FatZombie::Death(bool headshot) {
    if (_death) return;
    BaseZombie::Death(headshot);
    if (_fall) {
        stopSequence(_action);
        if (_fly) {
            // The corpse drops out of the air onto the floor below: with its
            // feet off, as they are in the flight, nothing would stop it short
            // of the bottom of the world.
            setLegsEnabled(true);
            _currentMaxGravityScale = kAirborneCorpseGravity;
            SetGravityScale(kAirborneCorpseGravity);
        }
    }
    // A slow-down runs on: its end only puts the pace back.
    if (_attack) stopAttack();
    collapse(headshot);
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
