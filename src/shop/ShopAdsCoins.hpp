#pragma once

#include <string>

#include "core/RewardedOffer.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

class InfoPanel;

// The shop's offer of coins for a rewarded advertisement (see RewardedOffer):
// a completed view after its press adds `rewardCoins` to the saved coins,
// writes the progress file and has the information panel count up; the
// button stays registered, and the next advertisement loads. The reward goes
// past the bank, so the med-kit shop's buy check is not run again.
class ShopAdsCoins : public eng::Behaviour<ShopAdsCoins>, public RewardedOffer {
public:
    // Authored settings.
    int rewardCoins = 0;
    eng::Ref<eng::Button> button;
    eng::Ref<InfoPanel> infoPanel;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // Bound to the button.
    void ShowAd();
    void AddRewardCoins();

    void onShowComplete(const std::string& placementId, eng::AdsCompletionState state) override;
    const char* offerName() const override { return "ShopAdsCoins"; }
};

}  // namespace vastyn
