#pragma once

#include "platform/core/Core.hpp"
#include "platform/physics/Collider.hpp"

namespace vastyn {

class Player;

// On the hero's feet: no gravity while they touch anything, so he neither
// slides down a stair ramp nor drifts; gravity again when a contact ends.
class PlayerConrollGravityScale : public eng::Behaviour<PlayerConrollGravityScale> {
public:
    void onCreate() override;
    void onCollisionStay(eng::Collider& other) override;
    void onCollisionExit(eng::Collider& other) override;

private:
    eng::Ref<Player> _player;
};

}  // namespace vastyn
