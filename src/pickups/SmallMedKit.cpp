/*
 * Runs a dropped kit from launch to return. Droped starts the flight, which hands over to an
 * endless bobbing, and beside it a life timer that ends in a fade. Being used and fading out both
 * finish in EndLife, which stops the motion, gives the kit back to its manager and switches the
 * object off until the next Droped.
 */
#include "pickups/SmallMedKit.hpp"

#include <algorithm>

#include "hero/HeroPaths.hpp"
#include "hero/HillEffect.hpp"
#include "pickups/IManagerDropItem.hpp"
#include "pickups/PickupFlight.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

void SmallMedKit::onCreate() {
    AbstractMedKit::onCreate();
    _spriteRenderer = gameObject().getComponent<eng::SpriteRenderer>();
    // Without a player or the effect child, _hillEffect stays empty and the kit works without the
    // effect.
    if (eng::GameObject* player = engine().find(hero::kPlayer))
        if (eng::GameObject* effect = player->findChild(hero::kHillEffect))
            _hillEffect = effect->getComponent<HillEffect>();
}

void SmallMedKit::AddIManagerDropItem(IManagerDropItem& manager) {
    _iManagerDropItem = &manager;
}

void SmallMedKit::Droped(eng::Vec2 startPos, eng::Vec2 endPos, float timeLife) {
    // A kit that faded out last time was left at alpha 0, so the colour is reset for reuse.
    if (_spriteRenderer) _spriteRenderer->setColor(eng::Color::white());
    gameObject().setActive(true);
    _inPlay = true;
    startSequence(CoroutineDroped(startPos, endPos));
    // The timer starts together with the flight, so time in the air counts towards timeLife. A
    // timeLife of 0 means the kit never fades.
    if (timeLife != 0) startSequence(CoroutineIsLife(timeLife));
}

void SmallMedKit::Stop() {
    stopAllSequences();
}

eng::Sequence SmallMedKit::CoroutineDroped(eng::Vec2 startPos, eng::Vec2 endPos) {
    return pickup::fly(*this, startPos, endPos,
                       [this, endPos] { startSequence(CoroutineBobbing(endPos)); });
}

eng::Sequence SmallMedKit::CoroutineBobbing(eng::Vec2 rest) {
    co_await eng::WaitForSeconds{pickup::kBobDelay};
    const eng::Vec2 top = rest + eng::Vec2{0, pickup::kBobHeight};
    for (bool up = true;; up = !up) {
        const eng::Vec2 from = up ? rest : top;
        const eng::Vec2 to = up ? top : rest;
        const double start = engine().time().time();
        for (float u = 0; u < 1;) {
            // Progress comes from the clock, not from counted frames. A late frame may give u =
            // 1.2; the clamp passes 1.0 to bobShare, and the leg ends after that frame.
            u = static_cast<float>((engine().time().time() - start) / pickup::kBobSeconds);
            const eng::Vec2 p = from + (to - from) * pickup::bobShare(std::min(u, 1.0f));
            transform().setPosition({p.x, p.y, 0});
            co_await eng::NextFrame{};
        }
    }
}

eng::Sequence SmallMedKit::CoroutineIsLife(float timeLife) {
    co_await eng::WaitForSeconds{timeLife};
    const double start = engine().time().time();
    for (float u = 0; u < 1;) {
        u = static_cast<float>((engine().time().time() - start) / pickup::kFadeSeconds);
        if (_spriteRenderer) _spriteRenderer->setColor({1, 1, 1, std::max(0.0f, 1.0f - u)});
        co_await eng::NextFrame{};
    }
    EndLife();
}

void SmallMedKit::onTriggerEnter(eng::Collider&) {
    // Once: the hero's feet and body may both meet it, and one taken waits
    // idle for its next drop.
    if (_inPlay) UseMedKit();
}

void SmallMedKit::UseMedKitComplete() {
    ++_taken;
    if (_hillEffect) _hillEffect->PlaySmallHillEffect();
    EndLife();
}

void SmallMedKit::EndLife() {
    // Cleared first, so a further trigger contact cannot use the kit again.
    _inPlay = false;
    stopAllSequences();
    if (IManagerDropItem* manager = _iManagerDropItem.get()) manager->AddDropItem(*this);
    gameObject().setActive(false);
}

}  // namespace vastyn
