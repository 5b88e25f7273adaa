#pragma once

#include "pickups/IMedKit.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class PlayerHealth;

// What both kinds of med kit share: they heal the hero by recoverableHealth,
// only while he is alive and hurt, then do what their kind does after. Made
// only through a kind that derives from it.
class AbstractMedKit : public eng::Component, public IMedKit {
public:
    // Authored settings: the hit points one kit gives back.
    int recoverableHealth = 0;

    // Finds the hero's health on "_Player".
    void onCreate() override;

    // Nothing for a dead hero or one at full health.
    void UseMedKit() override;

    PlayerHealth* playerHealth() const { return _playerHealth.get(); }

protected:
    AbstractMedKit() = default;
    AbstractMedKit(const AbstractMedKit&) = default;

    // After the heal.
    virtual void UseMedKitComplete() = 0;

    eng::Ref<PlayerHealth> _playerHealth;
};

}  // namespace vastyn
