#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class BaseZombie;

// On the zombie's feet: no gravity while they touch anything, so it does not
// slide down a ramp; its body's gravity again when a contact ends.
class ZombieControllGravityScale : public eng::Behaviour<ZombieControllGravityScale> {
public:
    void onCreate() override;
    void onCollisionStay(eng::Collider& other) override;
    void onCollisionExit(eng::Collider& other) override;

private:
    eng::Ref<BaseZombie> _baseZombie;
};

}  // namespace vastyn
