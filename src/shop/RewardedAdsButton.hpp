#pragma once

#include <string>

#include "platform/core/Core.hpp"
#include "platform/services/AdsLoadListener.hpp"
#include "platform/services/AdsShowListener.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

// A self-contained rewarded offer that goes to the advertising service
// without an AdsManager: it loads its own placement, makes its button
// pressable once one is loaded, shows it on a press and loads the next after
// a completed view. It grants nothing itself, and no screen of the game uses
// it; it stays for a screen that wants an offer of its own.
class RewardedAdsButton : public eng::Behaviour<RewardedAdsButton>,
                          public eng::AdsLoadListener,
                          public eng::AdsShowListener {
public:
    void AddShowAdButton(eng::Button* button);
    void LoadAd();
    void ShowAd();

    void setAndroidAdUnitId(std::string id) { _androidAdUnitId = std::move(id); }
    const std::string& androidAdUnitId() const { return _androidAdUnitId; }

    void onAdLoaded(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, eng::AdsCompletionState state) override;
    void onDestroy() override;
    void remapRefs(eng::RefRemap& remap) override { remap(_showAdButton); }

private:
    eng::Ref<eng::Button> _showAdButton;
    std::string _androidAdUnitId = "Android Rewarded";
    bool _listening = false;
};

}  // namespace vastyn
