/*
 * Creates one object that carries both the ad manager and its initialiser, and copies the
 * placements, the game id and the two load switches from the shop settings onto them.
 */
#include "scenes/SceneAds.hpp"

#include "platform/core/Core.hpp"
#include "scenes/ShopPaths.hpp"
#include "shop/AdsInitializer.hpp"
#include "shop/AdsManager.hpp"

namespace vastyn {

eng::GameObject& addAdsManager(eng::Engine& engine, const SceneContent::Shop& shop) {
    eng::GameObject& o = engine.createObject(shop::kAdsManager);
    o.addComponent<AdsManager>().setPlacements(shop.rewardedPlacement, shop.interstitialPlacement);
    auto& init = o.addComponent<AdsInitializer>();
    init.androidGameId = shop.gameId;
    init.loadInterstitialAds = shop.loadInterstitialAds;
    init.loadRewardedAds = shop.loadRewardedAds;
    return o;
}

}  // namespace vastyn
