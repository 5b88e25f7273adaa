#pragma once

#include <string>

#include "platform/core/Core.hpp"
#include "platform/services/AdsShowListener.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

class EndGameController;
class IAdsManager;

// The results screen's offer to double its reward for a rewarded
// advertisement. It follows the protocol of every rewarded offer: when
// created it registers its button with the scene's ad manager (on
// "AdsManager"), which keeps the button interactable only while an
// advertisement is ready; its press shows one with this as the listener; only
// a show of the rewarded placement watched to the end grants the doubling,
// after which the button is unregistered and the next advertisement loaded.
// Without an ad manager the button stays not interactable.
class X2 : public eng::Behaviour<X2>, public eng::AdsShowListener {
public:
    eng::Ref<EndGameController> endGameController;
    eng::Ref<eng::Button> button;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // Bound to the button.
    void ShowAd();

    void onShowComplete(const std::string& placementId, eng::AdsCompletionState state) override;

    IAdsManager* adsManager() const { return _adsManager.get(); }

private:
    eng::Ref<IAdsManager> _adsManager;
    bool _rewarded = false;
};

}  // namespace vastyn
