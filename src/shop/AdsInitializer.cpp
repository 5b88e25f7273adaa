/*
 * Gets the ads service running and then asks the manager for ads, through the completion callback
 * or at once if the service is already up.
 */
#include "shop/AdsInitializer.hpp"

#include "platform/services/AdsService.hpp"
#include "shop/AdsManager.hpp"

namespace vastyn {

void AdsInitializer::onCreate() {
    auto* ads = engine().service<eng::AdsService>();
    if (!ads) return;
    // An initialized service is not started again, so loading has to be triggered from here.
    if (ads->isInitialized())
        load();
    else
        ads->initialize(androidGameId, false, this);
}

void AdsInitializer::onInitializationComplete() {
    load();
}

void AdsInitializer::load() {
    auto* manager = gameObject().getComponent<AdsManager>();
    if (!manager) {
        eng::Log::line("AdsInitializer: no AdsManager beside it on '" + gameObject().name() + "'");
        return;
    }
    if (loadInterstitialAds) manager->LoadInterstitialAd();
    if (loadRewardedAds) manager->LoadRewardedAd();
}

}  // namespace vastyn
