/*
 * Throws a head up with a random lean and, at its first contact, stops it, plays the burst frames
 * and hands it back to its pool. Push starts each flight and resets what the last one left;
 * _bursting guards the time between landing and return.
 */
#include "zombies/ZombieHead.hpp"

#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/ListZombieHead.hpp"

namespace vastyn {

void ZombieHead::onCreate() {
    _rigid = gameObject().getComponent<eng::Rigidbody2D>();
    _spriteRenderer = gameObject().getComponent<eng::SpriteRenderer>();
}

void ZombieHead::Push(eng::Vec2 pos, const eng::SpritePtr& sprite,
                      const std::vector<eng::SpritePtr>& spritesBoom) {
    gameObject().setActive(true);
    // Left set, this flag would make onCollisionEnter ignore the next landing.
    _bursting = false;
    _spritesBoom = &spritesBoom;
    transform().setPosition({pos.x, pos.y, 0});
    transform().setEulerAngles({0, 0, 0});
    if (_spriteRenderer) _spriteRenderer->setSprite(sprite);
    eng::Random& random = engine().random();
    // The sideways part is at most as large as the upward one, so the head leaves within 45
    // degrees of straight up: a draw of 1 gives about (0.71, 0.71).
    const eng::Vec2 dir = eng::Vec2{random.range(-1.0f, 1.0f), 1}.normalized();
    if (_rigid) {
        _rigid->setVelocity({0, 0});
        _rigid->addImpulse(dir * random.range(kImpulseMin, kImpulseMax));
        _rigid->setAngularVelocity(kSpin);
    }
}

void ZombieHead::onCollisionEnter(eng::Collider&) {
    // Touching something else mid-burst must not start a second burst and
    // return the head to its pool twice.
    if (_bursting) return;
    if (_rigid) {
        _rigid->setVelocity({0, 0});
        _rigid->setAngularVelocity(0);
    }
    startSequence(Burst());
}

eng::Sequence ZombieHead::Burst() {
    _bursting = true;
    if (_spritesBoom)
        for (const eng::SpritePtr& s : *_spritesBoom) {
            if (_spriteRenderer) _spriteRenderer->setSprite(s);
            co_await eng::WaitForSeconds{kBurstFrameSeconds};
        }
    if (_listZombieHead) _listZombieHead->SetHead(*this);
    _bursting = false;
    gameObject().setActive(false);
}

}  // namespace vastyn
