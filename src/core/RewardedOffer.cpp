/*
 * Ties one button to the ad manager and lets through a single reward per press: requestShow arms a
 * flag, and takeReward disarms it when the matching view completes.
 */
#include "core/RewardedOffer.hpp"

#include "core/IAdsManager.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

void RewardedOffer::registerOffer(eng::Engine& engine, eng::Button* button) {
    _button = button;
    _adsManager = engine.componentAt<IAdsManager>("AdsManager");
    if (IAdsManager* ads = _adsManager.get())
        ads->AddShowAdButton(button);
    else if (button)
        button->setInteractable(false);
}

void RewardedOffer::requestShow() {
    IAdsManager* ads = _adsManager.get();
    if (!ads) return;
    // Armed before the call, so a completion delivered from inside it would still count.
    _pending = true;
    ads->ShowRewardedAd(this);
}

bool RewardedOffer::takeReward(const std::string& placementId, eng::AdsCompletionState state) {
    IAdsManager* ads = _adsManager.get();
    // A view that was not completed, or belongs to another placement, returns false and leaves the
    // flag armed.
    if (!_pending || !ads || state != eng::AdsCompletionState::Completed ||
        placementId != ads->androidRewardedAdUnitId())
        return false;
    _pending = false;
    return true;
}

void RewardedOffer::unregisterAndLoad() {
    if (IAdsManager* ads = _adsManager.get()) ads->RemoveShowAdButton(_button.get());
    loadNext();
}

void RewardedOffer::loadNext() {
    if (IAdsManager* ads = _adsManager.get()) ads->LoadRewardedAd();
}

void RewardedOffer::remapOffer(eng::RefRemap& remap) {
    remap(_adsManager);
    remap(_button);
}

}  // namespace vastyn
