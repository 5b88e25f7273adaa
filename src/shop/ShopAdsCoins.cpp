/*
 * Pays coins for a rewarded ad: creation registers the button, ShowAd() requests the ad, and an
 * accepted result adds the coins, saves the game and then loads the next ad.
 */
#include "shop/ShopAdsCoins.hpp"

#include "core/GameData.hpp"
#include "menu/InfoPanel.hpp"
#include "shop/ShopMath.hpp"

namespace vastyn {

void ShopAdsCoins::remapRefs(eng::RefRemap& remap) {
    remap(button);
    remap(infoPanel);
    remapOffer(remap);
}

void ShopAdsCoins::onCreate() {
    registerOffer(engine(), button.get());
}

void ShopAdsCoins::ShowAd() {
    requestShow();
}

void ShopAdsCoins::onShowComplete(const std::string& placementId, eng::AdsCompletionState state) {
    // A refused result neither pays nor loads.
    if (!takeReward(placementId, state)) return;
    AddRewardCoins();
    loadNext();
}

void ShopAdsCoins::AddRewardCoins() {
    GameData::countCoins = shop::addClamped(GameData::countCoins, rewardCoins);
    GameData::_SaveGame();
    if (InfoPanel* info = infoPanel.get()) info->UpdateValueCoins();
}

}  // namespace vastyn
