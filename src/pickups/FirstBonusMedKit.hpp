#pragma once

#include <string>

#include "pickups/IBonus.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// The welcome gift: standard med kits, once per saved game, checked with the
// bonuses' manager on its own object when the menu first opens.
class FirstBonusMedKit : public eng::Behaviour<FirstBonusMedKit>, public IBonus {
public:
    // Authored settings: its name in the saved list, and the kits it gives.
    std::string nameBonus = "FirstBonusMedKit";
    int countMedKit = 3;

    void onStart() override;

    // The kits into the stock, saved, and shown on the main page's counter.
    void ApllyBonus() override;
    const std::string& getNameBonus() const override { return nameBonus; }
};

}  // namespace vastyn
