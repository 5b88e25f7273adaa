/*
 * Keeps one ready flag for the rewarded placement and mirrors it onto the registered buttons: a
 * load sets it, a show clears it, and a button added later takes its current value. The service is
 * looked up at each call, and requests are dropped when there is none.
 */
#include "shop/AdsManager.hpp"

#include <algorithm>

#include "platform/services/AdsService.hpp"

namespace vastyn {

AdsManager::AdsManager() {
    _viewRewardsRewardedAds.reserve(kButtonsCapacity);
}

// Belongs before loading: onAdLoaded compares against the id held at that moment.
void AdsManager::setPlacements(std::string rewarded, std::string interstitial) {
    _androidRewardedAdUnitId = std::move(rewarded);
    _androidInterstitialAdUnitId = std::move(interstitial);
}

eng::AdsService* AdsManager::service() const {
    return engine().service<eng::AdsService>();
}

void AdsManager::AddShowAdButton(eng::Button* showAdButtons) {
    if (!showAdButtons) return;
    _viewRewardsRewardedAds.emplace_back(showAdButtons);
    showAdButtons->setInteractable(_readyRewardedAd);
}

// Removes repeated registrations too, and disables the button even if it was not registered.
void AdsManager::RemoveShowAdButton(eng::Button* showAdButtons) {
    if (!showAdButtons) return;
    std::erase_if(_viewRewardsRewardedAds, [showAdButtons](const eng::Ref<eng::Button>& b) {
        return b.get() == showAdButtons;
    });
    showAdButtons->setInteractable(false);
}

size_t AdsManager::buttonCount() const {
    return static_cast<size_t>(
        std::count_if(_viewRewardsRewardedAds.begin(), _viewRewardsRewardedAds.end(),
                      [](const eng::Ref<eng::Button>& b) { return bool(b); }));
}

void AdsManager::LoadRewardedAd() {
    if (eng::AdsService* ads = service()) ads->load(_androidRewardedAdUnitId, this);
}

void AdsManager::LoadInterstitialAd() {
    if (eng::AdsService* ads = service()) ads->load(_androidInterstitialAdUnitId, this);
}

void AdsManager::ShowRewardedAd(eng::AdsShowListener* listener) {
    // Everything is switched off before the service is asked, so a second press cannot request the
    // same ad.
    for (const eng::Ref<eng::Button>& b : _viewRewardsRewardedAds)
        if (eng::Button* button = b.get()) button->setInteractable(false);
    _readyRewardedAd = false;
    if (eng::AdsService* ads = service()) ads->show(_androidRewardedAdUnitId, listener);
}

void AdsManager::ShowInterstitialAd() {
    if (eng::AdsService* ads = service()) ads->show(_androidInterstitialAdUnitId, this);
}

void AdsManager::onAdLoaded(const std::string& placementId) {
    // Interstitial loads report here as well and must not enable the reward buttons.
    if (placementId != _androidRewardedAdUnitId) return;
    _readyRewardedAd = true;
    for (const eng::Ref<eng::Button>& b : _viewRewardsRewardedAds)
        if (eng::Button* button = b.get()) button->setInteractable(true);
}

}  // namespace vastyn
