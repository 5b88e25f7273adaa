/*
 * Runs one ammo box from drop to pick-up or fade-out, after which it is reused. The owner must be
 * set before SetWeapon, which draws the count, and Drop then starts flight and lifetime side by
 * side. A touch or the end of the fade leads to ReturnToPool. _inPlay is true between Drop and
 * that return and decides whether a touch counts.
 */
#include "pickups/DropAmmo.hpp"

#include <algorithm>

#include "core/SoundsController.hpp"
#include "pickups/DropedAmmoController.hpp"
#include "pickups/PickupFlight.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "weapons/IControllableWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"

namespace vastyn {
namespace {

// Any link may be missing: owner, weapon manager, weapon or magazine. The result is then null,
// which SetWeapon turns into a count of 0 and a pick-up into no added bullets.
Magazine* magazineOf(const DropedAmmoController* owner, int slot) {
    ManagerWeapons* weapons = owner ? owner->managerWeapons() : nullptr;
    IControllableWeapon* weapon = weapons ? weapons->GetNumberWeapon(slot) : nullptr;
    return weapon ? weapon->magazin() : nullptr;
}

}  // namespace

void DropAmmo::onCreate() {
    _spriteRenderer = gameObject().getComponent<eng::SpriteRenderer>();
}

void DropAmmo::SetWeapon(int numberWeapon) {
    _numberWeapon = numberWeapon;
    const Magazine* magazine = magazineOf(_dropedAmmoController.get(), numberWeapon);
    // Equal bounds give exactly that many.
    _countAmmo =
        magazine ? engine().random().range(magazine->minDropAmmo, magazine->maxDropAmmo) : 0;
}

void DropAmmo::Drop(eng::Vec2 startPos, eng::Vec2 endPos) {
    // A box that faded out earlier comes back from the pool with alpha 0, so the colour is reset
    // before it flies again.
    if (_spriteRenderer) _spriteRenderer->setColor(eng::Color::white());
    _inPlay = true;
    startSequence(CoroutineFlight(startPos, endPos));
    const DropedAmmoController* owner = _dropedAmmoController.get();
    // Without an owner the lifetime is 0, and the fade follows without a lying time.
    startSequence(CoroutineLife(owner ? owner->lifeTimeAmmo : 0.0f));
}

eng::Sequence DropAmmo::CoroutineFlight(eng::Vec2 startPos, eng::Vec2 endPos) {
    return pickup::fly(*this, startPos, endPos, [] {});
}

eng::Sequence DropAmmo::CoroutineLife(float lifeTime) {
    co_await eng::WaitForSeconds{lifeTime};
    const double start = engine().time().time();
    for (float u = 0; u < 1;) {
        // Measured from the clock, so the fade lasts equally long at any frame rate. Halfway
        // through, u is 0.5 and so is alpha; a last frame that lands on 1.02 would give -0.02,
        // which max holds at 0.
        u = static_cast<float>((engine().time().time() - start) / pickup::kFadeSeconds);
        if (_spriteRenderer) _spriteRenderer->setColor({1, 1, 1, std::max(0.0f, 1.0f - u)});
        co_await eng::NextFrame{};
    }
    ReturnToPool();
}

void DropAmmo::onTriggerEnter(eng::Collider&) {
    // Once: the hero's feet and body both meet it, and a box already taken
    // waits in the pool for its next drop.
    if (!_inPlay) return;
    DropedAmmoController* owner = _dropedAmmoController.get();
    if (owner) {
        ManagerWeapons* weapons = owner->managerWeapons();
        if (SoundsController* sounds = weapons ? weapons->soundsController() : nullptr)
            sounds->PlayOneShot(owner->clipPickedUpAmmo, 1);
    }
    // Through the property, so that the HUD and the weapon bar follow.
    if (Magazine* magazine = magazineOf(owner, _numberWeapon))
        magazine->setCurrentBullets(magazine->currentBullets() + _countAmmo);
    if (owner) owner->countTaken(_countAmmo);
    ReturnToPool();
}

void DropAmmo::ReturnToPool() {
    // Cleared before the box enters the pool, so that a second contact in the same step is ignored
    // and the box is neither counted nor pooled twice.
    _inPlay = false;
    if (DropedAmmoController* owner = _dropedAmmoController.get()) owner->AddDropAmmoInPool(*this);
    // Ends the flight and the life with it.
    gameObject().setActive(false);
}

}  // namespace vastyn
