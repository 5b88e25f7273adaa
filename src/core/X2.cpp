#include "core/X2.hpp"

#include "core/EndGameController.hpp"

namespace vastyn {

void X2::remapRefs(eng::RefRemap& remap) {
    remap(endGameController);
    remap(button);
    remapOffer(remap);
}

void X2::onCreate() {
    registerOffer(engine(), button.get());
}

void X2::ShowAd() {
    requestShow();
}

void X2::onShowComplete(const std::string& placementId, eng::AdsCompletionState state) {
    if (!takeReward(placementId, state)) return;
    if (EndGameController* c = endGameController.get()) c->X2();
    unregisterAndLoad();
}

}  // namespace vastyn
