#pragma once

#include <string>

#include "core/RewardedOffer.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

class InfoPanel;

// The shop's offer of details for a rewarded advertisement (see RewardedOffer):
// a completed view after its press adds `rewardDetails` to the saved details,
// writes the progress file and has the information panel count up; the
// button stays registered, and the next advertisement loads. The reward goes
// past the bank.
class ShopAdsDetails : public eng::Behaviour<ShopAdsDetails>, public RewardedOffer {
public:
    // Authored settings.
    int rewardDetails = 0;
    eng::Ref<eng::Button> button;
    eng::Ref<InfoPanel> infoPanel;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // Bound to the button.
    void ShowAd();
    void AddRewardDetails();

    void onShowComplete(const std::string& placementId, eng::AdsCompletionState state) override;
    const char* offerName() const override { return "ShopAdsDetails"; }
};

}  // namespace vastyn
