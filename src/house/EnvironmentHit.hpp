#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "weapons/IControllableHitting.hpp"

namespace vastyn {

class IEffectHitGround;
class SoundsController;

// A wall, slab or piece of furniture a shot can hit: a mark and a sound where
// it lands, and the strength it takes from the shot. Registers its own
// collider with the hit registry before its first frame.
class EnvironmentHit : public eng::Behaviour<EnvironmentHit>, public IControllableHitting {
public:
    // Authored settings.
    int bulletDamage = 100;
    eng::Vec2 sizeCollider;
    eng::AudioClipPtr clipHit;

    void onStart() override;

    // Whatever the damage, the shot loses bulletDamage here.
    int Hit(int damage, eng::Vec2 posHit, eng::Vec2 direction) override;
    eng::Vec2 SizeCollider() const override { return sizeCollider; }
    // A falling bookcase leaves the house as it is.
    void DeathBookcase() override {}

private:
    eng::Ref<IEffectHitGround> _effectHitController;
    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
