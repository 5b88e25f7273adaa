/*
 * Carries the revive button's offer from registration, through the press, to the advertisement's
 * result.
 */
#include "core/ButtonReborn.hpp"

#include "core/RebornController.hpp"

namespace vastyn {

void ButtonReborn::remapRefs(eng::RefRemap& remap) {
    remap(rebornController);
    remap(button);
    remapOffer(remap);
}

void ButtonReborn::onCreate() {
    registerOffer(engine(), button.get());
}

void ButtonReborn::ShowAd() {
    requestShow();
}

void ButtonReborn::onShowComplete(const std::string& placementId, eng::AdsCompletionState state) {
    // A completion that takeReward turns down ends here, before the revival and the unregistering.
    if (!takeReward(placementId, state)) return;
    if (RebornController* c = rebornController.get()) c->Reborn();
    unregisterAndLoad();
}

}  // namespace vastyn
