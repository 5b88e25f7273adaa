#pragma once

namespace vastyn {

// What the hero's body asks of his health on revival, and how zombies hurt
// him. The health component implements it.
class IPlayerHealth {
public:
    virtual ~IPlayerHealth() = default;
    virtual void TakingDamage(int damage) = 0;
    // Full health, no longer dead.
    virtual void Reborn() = 0;
    virtual bool damageResist() const = 0;
    virtual void setDamageResist(bool value) = 0;
};

}  // namespace vastyn
