#pragma once

#include <span>

#include "platform/core/Math.hpp"
#include "platform/render/Sprite.hpp"

namespace vastyn {

class Magazine;

// A carried weapon as the manager, the hero's animation and the HUD use it.
// Durations are seconds per frame: the set's duration over its frame count.
class IControllableWeapon {
public:
    virtual ~IControllableWeapon() = default;

    virtual void SelectWeapon() = 0;
    virtual void EndSelectWeapon() = 0;
    virtual std::span<const eng::SpritePtr> GetSpritesIdleAnimation() const = 0;
    virtual std::span<const eng::SpritePtr> GetSpritesRunAnimation() const = 0;
    virtual std::span<const eng::SpritePtr> GetSpritesAttackAnimation() const = 0;
    virtual eng::SpritePtr GetLastSpriteAttack() const = 0;
    virtual float GetDurationIdleAnimation() const = 0;
    virtual float GetDurationRunAnimation() const = 0;
    virtual float GetDurationAttackAnimation() const = 0;
    // The muzzle: where the shot point sits in the aiming hand while this weapon is current.
    virtual eng::Vec2 GetPositionShot() const = 0;
    virtual void StartAttack() = 0;
    virtual void EndAttack() = 0;
    virtual void StartReloadAmmo() = 0;
    virtual Magazine* magazin() const = 0;
};

}  // namespace vastyn
