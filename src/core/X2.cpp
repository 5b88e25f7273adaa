/*
 * Offers a rewarded advertisement from a button. The ad manager is looked up once, in onCreate,
 * and a press hands it this object as the listener. The result comes back through onShowComplete,
 * which acts on at most one completed show.
 */
#include "core/X2.hpp"

#include "core/EndGameController.hpp"
#include "core/IAdsManager.hpp"

namespace vastyn {

void X2::remapRefs(eng::RefRemap& remap) {
    remap(endGameController);
    remap(button);
    remap(_adsManager);
}

void X2::onCreate() {
    _adsManager = engine().componentAt<IAdsManager>("AdsManager");
    if (IAdsManager* ads = _adsManager.get())
        ads->AddShowAdButton(button.get());
    else if (eng::Button* b = button.get())
        b->setInteractable(false);
}

void X2::ShowAd() {
    if (IAdsManager* ads = _adsManager.get()) ads->ShowRewardedAd(this);
}

void X2::onShowComplete(const std::string& placementId, eng::AdsCompletionState state) {
    IAdsManager* ads = _adsManager.get();
    if (!ads || state != eng::AdsCompletionState::Completed ||
        placementId != ads->androidRewardedAdUnitId())
        return;
    // A completion reported twice must not grant, unregister or load twice.
    if (_rewarded) return;
    // Set before the calls below, so a completion reported from inside one of them is already
    // turned away.
    _rewarded = true;
    if (EndGameController* c = endGameController.get()) c->X2();
    ads->RemoveShowAdButton(button.get());
    ads->LoadRewardedAd();
}

}  // namespace vastyn
