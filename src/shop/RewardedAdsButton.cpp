/*
 * Runs a cycle of load, enable, press and show for one button and one placement. The button is off
 * except between a finished load and the next press.
 */
#include "shop/RewardedAdsButton.hpp"

#include "platform/services/AdsService.hpp"

namespace vastyn {

void RewardedAdsButton::AddShowAdButton(eng::Button* button) {
    _showAdButton = button;
    if (button) button->setInteractable(false);
    LoadAd();
}

void RewardedAdsButton::LoadAd() {
    if (auto* ads = engine().service<eng::AdsService>()) ads->load(_androidAdUnitId, this);
}

void RewardedAdsButton::onAdLoaded(const std::string& placementId) {
    eng::Button* button = _showAdButton.get();
    // Loads of other placements are ignored, as is one that arrives after the button is gone.
    if (placementId != _androidAdUnitId || !button) return;
    // Once: a listener added at every load would show as many times a press.
    if (!_listening) {
        button->onClick.subscribe(this, [this] { ShowAd(); });
        _listening = true;
    }
    button->setInteractable(true);
}

void RewardedAdsButton::ShowAd() {
    if (eng::Button* button = _showAdButton.get()) button->setInteractable(false);
    if (auto* ads = engine().service<eng::AdsService>()) ads->show(_androidAdUnitId, this);
}

void RewardedAdsButton::onShowComplete(const std::string& placementId,
                                       eng::AdsCompletionState state) {
    // Only a completed view loads the next ad; after any other result the button stays off until
    // LoadAd() is called again.
    if (placementId == _androidAdUnitId && state == eng::AdsCompletionState::Completed) LoadAd();
}

void RewardedAdsButton::onDestroy() {
    if (eng::Button* button = _showAdButton.get()) button->onClick.clear();
}

}  // namespace vastyn
