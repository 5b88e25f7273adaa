#pragma once

#include "platform/core/Core.hpp"
#include "weapons/IControllableHitting.hpp"

namespace vastyn {

class ZombieHealth;

// One hit area of a zombie (its head or its body), a box below "Health".
// It scales a shot's damage and passes it on, and takes its share of the
// shot's strength. Registers its collider with the hit registry when created.
class ZombieHit : public eng::Behaviour<ZombieHit>, public IControllableHitting {
public:
    // Authored settings. bulletDamage is raised by the level bonus before the first frame.
    float coefDamage = 1.0f;
    bool head = false;
    int bulletDamage = 100;
    eng::Vec2 sizeCollider;

    void onCreate() override;
    void onStart() override;

    int Hit(int damage, eng::Vec2 posHit, eng::Vec2 direction) override;
    eng::Vec2 SizeCollider() const override { return sizeCollider; }
    void DeathBookcase() override;

private:
    eng::Ref<ZombieHealth> _zombieHealth;
};

}  // namespace vastyn
