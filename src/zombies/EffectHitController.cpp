#include "zombies/EffectHitController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

void EffectHitController::onStart() {
    _effectsHit.assign(static_cast<size_t>(std::max(0, countInstantite)), {});
    if (prefEffectHit) startSequence(CreatePool());
}

eng::Sequence EffectHitController::CreatePool() {
    for (size_t i = 0; i < _effectsHit.size(); ++i) {
        if (!prefEffectHit) co_return;
        eng::GameObject& copy = engine().instantiate(*prefEffectHit, &gameObject());
        _effectsHit[i] = {&copy, copy.getComponent<eng::SpriteRenderer>()};
        copy.setActive(false);
        ++_made;
        co_await eng::NextFrame{};
    }
}

void EffectHitController::ActivateEffectBlood(eng::Vec2 pos, eng::Vec2 dir) {
    const float g = engine().random().range(0.5f, 0.9f);
    Activate(pos, dir, spritesBlood, {g, g, g, 1});
}

void EffectHitController::ActivateEffectHitGround(eng::Vec2 pos, eng::Vec2 dir) {
    // The mark faces back the way the shot came.
    Activate(pos, -dir, spritesGround, eng::Color::white());
}

void EffectHitController::Activate(eng::Vec2 pos, eng::Vec2 toward,
                                   const std::vector<eng::SpritePtr>& sprites, eng::Color color) {
    // An empty pool shows nothing.
    if (_effectsHit.empty()) return;
    const size_t k = static_cast<size_t>(_numberActivateEffectHit);
    _numberActivateEffectHit =
        (_numberActivateEffectHit + 1) % static_cast<int>(_effectsHit.size());
    EffectHit& slot = _effectsHit[k];
    // A slot the pool has not made yet stays dark; the ring goes on.
    if (!slot.thisTransform) return;
    eng::Transform& t = slot.thisTransform->transform();
    t.setPosition({pos.x, pos.y, 0});
    // Only about z: the x axis along the direction, none for a direction too short to tell.
    const eng::Vec2 d = toward.length() > 0.00001f ? toward.normalized() : eng::Vec2{};
    const float degrees = d == eng::Vec2{} ? 0.0f : std::atan2(d.y, d.x) * eng::kRad2Deg;
    t.setEulerAngles({0, 0, degrees});
    if (eng::SpriteRenderer* r = slot.thisSpriteRenderer.get()) {
        if (!sprites.empty())
            r->setSprite(sprites[static_cast<size_t>(
                engine().random().range(0, static_cast<int>(sprites.size())))]);
        else
            r->setSprite(nullptr);
        r->setColor(color);
    }
    slot.thisTransform->setActive(true);
    startSequence(Fade(k));
}

eng::Sequence EffectHitController::Fade(size_t slot) {
    co_await eng::WaitForSeconds{kShowSeconds};
    EffectHit& e = _effectsHit[slot];
    eng::SpriteRenderer* r = e.thisSpriteRenderer.get();
    const double t0 = engine().time().time();
    const eng::Color c = r ? r->color() : eng::Color::white();
    for (;;) {
        const float u = kFadeRate * static_cast<float>(engine().time().time() - t0);
        if (r) r->setColor({c.r, c.g, c.b, 1 - u});
        if (u >= 1) break;
        co_await eng::NextFrame{};
    }
    co_await eng::NextFrame{};
    // A slot reused meanwhile is switched off by this earlier fade all the same.
    if (e.thisTransform) e.thisTransform->setActive(false);
}

}  // namespace vastyn
