#pragma once

#include "pickups/AbstractMedKit.hpp"

namespace vastyn {

class HillEffect;
class ManagerUseMedKit;

// A med kit from the saved stock, spent with the level's med-kit button: a
// heal takes one kit off the counter and plays the large healing effect.
class StandartMedKit : public eng::Behaviour<StandartMedKit, AbstractMedKit> {
public:
    // Authored settings.
    eng::Ref<ManagerUseMedKit> managerUseMedKit;
    eng::Ref<HillEffect> hillEffect;

    // Nothing without a kit left in the stock.
    void UseMedKit() override;

protected:
    void UseMedKitComplete() override;
};

}  // namespace vastyn
