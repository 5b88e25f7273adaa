#pragma once

#include <span>

#include "platform/render/Sprite.hpp"

namespace vastyn {

// The hero's body frames a weapon carries, as his animation plays them: most
// of what the body shows belongs to the weapon in his hands. Durations are
// seconds per frame (0 for an empty set). The weapons implement it.
class IWeaponFrames {
public:
    virtual ~IWeaponFrames() = default;

    virtual std::span<const eng::SpritePtr> GetSpritesIdleAnimation() const = 0;
    virtual std::span<const eng::SpritePtr> GetSpritesRunAnimation() const = 0;
    virtual std::span<const eng::SpritePtr> GetSpritesAttackAnimation() const = 0;
    virtual eng::SpritePtr GetLastSpriteAttack() const = 0;
    virtual float GetDurationIdleAnimation() const = 0;
    virtual float GetDurationRunAnimation() const = 0;
    virtual float GetDurationAttackAnimation() const = 0;
};

}  // namespace vastyn
