#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class IControllableZombie;

// On the zombie's child "Contact": tells the body when it touches a lying
// bookcase (tag "B").
class ZombieContact : public eng::Behaviour<ZombieContact> {
public:
    void onCreate() override;
    void onCollisionEnter(eng::Collider& other) override;

private:
    eng::Ref<IControllableZombie> _iControllableZombie;
};

}  // namespace vastyn
