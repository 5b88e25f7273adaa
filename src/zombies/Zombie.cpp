/*
 * Runs the standard zombie's actions as sequences held in _action, with flags such as _push,
 * _attack, _fall and _death deciding which action may begin or cut off another. An attack gives
 * way to a push, and a push gives way to a fall or, from its second half on, to a new push. A
 * sequence resets its flags at its own end, so code that stops one early for a zombie that lives
 * on has to do that itself. state() reads the same flags to name what the zombie is doing.
 */
#include "zombies/Zombie.hpp"

#include <algorithm>

#include "hero/IPlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/IZombieManager.hpp"

namespace vastyn {

void Zombie::onCreate() {
    WalkerZombie::onCreate();
    if (_goHealth) {
        const eng::Transform& t = _goHealth->transform();
        // The local pose as it stands at creation; a zombie without a health object keeps the
        // default one.
        _normalPoseHealth = {t.localPosition().xy(), t.localEulerAngles()};
    }
}

void Zombie::onEnable() {
    WalkerZombie::onEnable();
    // A death in the first half of a push stops the sequence with _readyPush still false. Without
    // this the zombie would refuse pushes after its return from the pool.
    _readyPush = true;
}

void Zombie::stopAction() {
    stopSequence(_action);
}

void Zombie::Live() {
    BaseZombie::Live();
    // The upper bound is left out, so the order is 1 or 2, which is also the index of the tint.
    const int order = engine().random().range(1, 3);
    if (!_spriteRenderer) return;
    _spriteRenderer->setSortingOrder(order);
    if (_zombieManager) {
        const auto& colors = _zombieManager->colorSortingOrder();
        // With fewer tints than the order needs, the renderer keeps the colour it has.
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
    // The time until the striking frame: 8 frames in 0.8 s with frameDealingDamage 3 hit after 0.3
    // s, and 0.5 s remain. Without frames the hit comes at once and nothing is divided by zero.
    const float t = n > 0 ? animAttack.duration / n * static_cast<float>(frameDealingDamage) : 0;
    co_await eng::WaitForSeconds{t};
    // The hero is looked up and measured after the wait, so one who has stepped out of reach by
    // the striking frame is not hurt.
    if (PlayerInfo* hero = _playerInfo.get()) {
        // Reach is measured as it stands, so a hero exactly at it is hit.
        const float d =
            eng::Vec3::distance(transform().position(), hero->thisTransform().position());
        if (d <= distanceDealingDamage)
            if (IPlayerHealth* health = hero->playerHealth()) health->TakingDamage(damage);
    }
    // A striking frame past the end would make the rest negative: frame 10 of 8 in 0.8 s is at 1.0
    // s, so the rest of -0.2 s becomes 0.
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
    // Away from the hero: a zombie at 5 with the hero at 3 is thrown to the right, and so is one
    // at exactly his x.
    const eng::Vec2 d{transform().position().x - heroX >= 0 ? 1.0f : -1.0f, 0};
    // It turns to the hero while it is thrown back.
    face(d.x < 0 ? 1.0f : -1.0f);
    // The old sequence has to stop first, or its end would clear _push and _stopMove in the middle
    // of the new push.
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
        // From half way on a new hit may start the push over. With animHitting at 0.4 s, hits in
        // the first 0.2 s do not restart it.
        if (elapsed > length / 2) _readyPush = true;
        co_await eng::NextFixedStep{};
    }
    // Needed as well when the animation has no length: the loop then ends before it could set the
    // flag.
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

// --- bookcase ----------------------------------------------------------------

void Zombie::ContactBookcase(eng::Collider& collision) {
    // A zombie thrown against a bookcase does not begin to climb it.
    if (_push) return;
    WalkerZombie::ContactBookcase(collision);
}

// --- death -------------------------------------------------------------------

void Zombie::Death(bool headshot) {
    if (_death) return;
    BaseZombie::Death(headshot);
    if (_fall) {
        stopAction();
        if (_fly) {
            // The corpse drops out of the air.
            setLegsEnabled(false);
            SetGravityScale(kAirborneCorpseGravity);
        }
    }
    // Left running, either one would end by playing the move animation over the corpse.
    if (_push || _attack) stopAction();
    collapse(headshot);
}

// --- state -------------------------------------------------------------------

Zombie::State Zombie::state() const {
    if (!gameObject().activeInHierarchy()) return State::Pooled;
    // The order of the tests matters, as flags overlap: a push or a fall cut off by death leaves
    // its flag set, so the corpse is tested first.
    if (_corpse) return State::Dead;
    // A zombie that drops before it has come alive is reported as falling.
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
