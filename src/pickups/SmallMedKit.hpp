#pragma once

#include "pickups/AbstractMedKit.hpp"
#include "pickups/IDropItem.hpp"

namespace eng {
class Collider;
class SpriteRenderer;
}  // namespace eng

namespace vastyn {

class HillEffect;

// A small med kit a dying zombie dropped: it jumps out of the corpse, bobs
// where it lies, fades after its time and goes back to its manager. It heals
// the hero when he steps into it hurt; at full health he leaves it lying, and
// it heals him only when he comes back into it hurt.
class SmallMedKit : public eng::Behaviour<SmallMedKit, AbstractMedKit>, public IDropItem {
public:
    // Also finds the hero's healing effect on "_Player/HillEffect".
    void onCreate() override;
    void onTriggerEnter(eng::Collider& other) override;

    // IDropItem
    void Droped(eng::Vec2 startPos, eng::Vec2 endPos, float timeLife) override;
    void Stop() override;
    void AddIManagerDropItem(IManagerDropItem& manager) override;
    eng::Sequence CoroutineDroped(eng::Vec2 startPos, eng::Vec2 endPos) override;
    eng::Sequence CoroutineIsLife(float timeLife) override;

    eng::SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }
    // Handed out and neither taken nor faded yet.
    bool inPlay() const { return _inPlay; }
    // Times the hero took it in this run.
    int taken() const { return _taken; }

protected:
    void UseMedKitComplete() override;

private:
    eng::Sequence CoroutineBobbing(eng::Vec2 rest);
    void EndLife();

    eng::Ref<HillEffect> _hillEffect;
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Ref<IManagerDropItem> _iManagerDropItem;
    bool _inPlay = false;
    int _taken = 0;
};

}  // namespace vastyn
