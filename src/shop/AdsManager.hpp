#pragma once

#include <string>
#include <vector>

#include "core/IAdsManager.hpp"
#include "platform/core/Core.hpp"
#include "platform/services/AdsLoadListener.hpp"
#include "platform/services/AdsShowListener.hpp"
#include "platform/ui/Button.hpp"

namespace eng {
class AdsService;
}

namespace vastyn {

// The scene's one way to the advertising service, on the scene object
// "AdsManager" of every scene that offers rewards. It loads one rewarded
// advertisement at a time and keeps every registered offer button
// interactable exactly while one is loaded and not yet shown; a press of any
// offer shows it for that offer and disables them all. The next one is loaded
// only after a completed view (the offer asks). The interstitial placement
// loads but no flow shows it.
class AdsManager : public eng::Behaviour<AdsManager>,
                   public IAdsManager,
                   public eng::AdsLoadListener,
                   public eng::AdsShowListener {
public:
    static constexpr size_t kButtonsCapacity = 12;

    AdsManager();

    // The placements (authored).
    void setPlacements(std::string rewarded, std::string interstitial);

    void AddShowAdButton(eng::Button* showAdButtons) override;
    void RemoveShowAdButton(eng::Button* showAdButtons) override;
    void LoadRewardedAd() override;
    void LoadInterstitialAd();
    void ShowRewardedAd(eng::AdsShowListener* listener) override;
    void ShowInterstitialAd();
    const std::string& androidRewardedAdUnitId() const override { return _androidRewardedAdUnitId; }
    const std::string& androidInterstitialAdUnitId() const { return _androidInterstitialAdUnitId; }

    void onAdLoaded(const std::string& placementId) override;

    bool readyRewardedAd() const { return _readyRewardedAd; }
    // The registered buttons still there.
    size_t buttonCount() const;

private:
    eng::AdsService* service() const;

    std::string _androidRewardedAdUnitId = "Android_Rewarded";
    std::string _androidInterstitialAdUnitId = "Android_Interstitial";
    std::vector<eng::Ref<eng::Button>> _viewRewardsRewardedAds;
    bool _readyRewardedAd = false;
};

}  // namespace vastyn
