#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class Collider;
class SpriteRenderer;
}  // namespace eng

namespace vastyn {

class DropedAmmoController;

// One box of cartridges for one weapon slot: it jumps out of the corpse,
// falls where it lies, lies its time, fades, and goes back to the pool; the
// hero takes it (in flight, lying or fading, the whole count) by touching it.
class DropAmmo : public eng::Behaviour<DropAmmo> {
public:
    void onCreate() override;
    void onTriggerEnter(eng::Collider& other) override;

    // The slot and a count drawn from that weapon's drop range.
    void SetWeapon(int numberWeapon);
    void Drop(eng::Vec2 startPos, eng::Vec2 endPos);

    eng::Transform& thisTransform() const { return transform(); }
    eng::SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }
    void setDropedAmmoController(DropedAmmoController& owner) { _dropedAmmoController = &owner; }
    int numberWeapon() const { return _numberWeapon; }
    int countAmmo() const { return _countAmmo; }
    // Handed out and not yet taken or faded.
    bool inPlay() const { return _inPlay; }

private:
    eng::Sequence CoroutineFlight(eng::Vec2 startPos, eng::Vec2 endPos);
    eng::Sequence CoroutineLife(float lifeTime);
    void ReturnToPool();

    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Ref<DropedAmmoController> _dropedAmmoController;
    int _numberWeapon = 0;
    int _countAmmo = 0;
    bool _inPlay = false;
};

}  // namespace vastyn
