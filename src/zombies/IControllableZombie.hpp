#pragma once

#include "platform/core/Math.hpp"

namespace eng {
class Collider;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace vastyn {

class HouseInfo;
class IZombieManager;
class PlayerInfo;

// A zombie's body as its controller, its health and the manager drive it.
class IControllableZombie {
public:
    virtual ~IControllableZombie() = default;
    virtual void Attack(eng::Vec2 direction) = 0;
    virtual void Move(eng::Vec2 direction, float speed) = 0;
    virtual void StopMove() = 0;
    virtual void Death(bool headshot) = 0;
    virtual void Headshot() = 0;
    virtual void DeathBookcase() = 0;
    // The contact circle touched a lying bookcase.
    virtual void ContactBookcase(eng::Collider& collision) = 0;
    virtual void Live() = 0;
    virtual eng::SpriteRenderer* spriteRenderer() const = 0;
    virtual int currentPlatform() const = 0;
    virtual void setCurrentPlatform(int value) = 0;
    virtual bool attack() const = 0;
    virtual void setAttack(bool value) = 0;
    virtual bool death() const = 0;
    virtual HouseInfo* houseInfo() const = 0;
    virtual PlayerInfo* playerInfo() const = 0;
    virtual IZombieManager* zombieManager() const = 0;
    virtual eng::Transform& thisTransform() const = 0;
};

}  // namespace vastyn
