#pragma once

#include <string>

#include "core/RewardedOffer.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

class EndGameController;

// The results screen's offer to double its reward for a rewarded
// advertisement (see RewardedOffer): only a show of the rewarded placement
// watched to the end after its press grants the doubling, after which the
// button is unregistered and the next advertisement loaded. Without an ad
// manager the button stays not interactable.
class X2 : public eng::Behaviour<X2>, public RewardedOffer {
public:
    eng::Ref<EndGameController> endGameController;
    eng::Ref<eng::Button> button;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // Bound to the button.
    void ShowAd();

    void onShowComplete(const std::string& placementId, eng::AdsCompletionState state) override;
    const char* offerName() const override { return "X2"; }
};

}  // namespace vastyn
