#pragma once

#include <string>

namespace eng {
class AdsShowListener;
class Button;
}  // namespace eng

namespace vastyn {

// The scene's ad manager as a rewarded offer sees it (the doubling of the
// results, the revival, the shop's offers): it keeps every registered offer
// button interactable exactly while a rewarded advertisement is ready, shows
// one for the offer that was pressed and loads the next. Implemented by the
// component on the scene object "AdsManager".
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    // Registers an offer's button; it takes the current readiness at once.
    virtual void AddShowAdButton(eng::Button* showAdButton) = 0;
    // Unregisters it and leaves it not interactable for good.
    virtual void RemoveShowAdButton(eng::Button* showAdButton) = 0;
    // Disables every registered button and shows a rewarded advertisement,
    // telling `listener` how it goes.
    virtual void ShowRewardedAd(eng::AdsShowListener* listener) = 0;
    virtual void LoadRewardedAd() = 0;
    // The rewarded placement: only its completed shows grant a reward.
    virtual const std::string& androidRewardedAdUnitId() const = 0;
};

}  // namespace vastyn
