/*
 * Pays out details for a watched advertisement: a press goes through ShowAd to requestShow, and
 * the result returns to onShowComplete, where a refusal by takeReward leaves the count untouched.
 */
#include "shop/ShopAdsDetails.hpp"

#include "core/GameData.hpp"
#include "menu/InfoPanel.hpp"
#include "shop/ShopMath.hpp"

namespace vastyn {

void ShopAdsDetails::remapRefs(eng::RefRemap& remap) {
    remap(button);
    remap(infoPanel);
    remapOffer(remap);
}

void ShopAdsDetails::onCreate() {
    registerOffer(engine(), button.get());
}

void ShopAdsDetails::ShowAd() {
    requestShow();
}

void ShopAdsDetails::onShowComplete(const std::string& placementId, eng::AdsCompletionState state) {
    if (!takeReward(placementId, state)) return;
    AddRewardDetails();
    loadNext();
}

void ShopAdsDetails::AddRewardDetails() {
    GameData::countDetails = shop::addClamped(GameData::countDetails, rewardDetails);
    // Written before the panel is looked up, so the reward is saved even without one.
    GameData::_SaveGame();
    if (InfoPanel* info = infoPanel.get()) info->UpdateValueDetails();
}

}  // namespace vastyn
