#pragma once

#include <string>

#include "core/RewardedOffer.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

class RebornController;

// The revival offer's advertisement (see RewardedOffer): a show of the
// rewarded placement watched to the end after its press revives the hero,
// once a run; the button is then unregistered and the next advertisement
// loaded.
class ButtonReborn : public eng::Behaviour<ButtonReborn>, public RewardedOffer {
public:
    eng::Ref<RebornController> rebornController;
    eng::Ref<eng::Button> button;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // Bound to the revive button.
    void ShowAd();

    void onShowComplete(const std::string& placementId, eng::AdsCompletionState state) override;
    const char* offerName() const override { return "ButtonReborn"; }
};

}  // namespace vastyn
