#pragma once

namespace vastyn::shop {

// Where the shop page's parts are, in content/scenes/menu.json.
inline constexpr const char* kPage = "Main_Canvas/Shop";
inline constexpr const char* kMedKits = "Main_Canvas/Shop/MedKits";
inline constexpr const char* kCount = "Main_Canvas/Shop/MedKits/Count";
inline constexpr const char* kTotal = "Main_Canvas/Shop/MedKits/Total";
inline constexpr const char* kPlus = "Main_Canvas/Shop/MedKits/Plus";
inline constexpr const char* kMinus = "Main_Canvas/Shop/MedKits/Minus";
inline constexpr const char* kBuy = "Main_Canvas/Shop/MedKits/Buy";
// Each offer ("AdsCoins", "AdsDetails") holds "Offer" (its button, with the
// text "Offer/Reward"), "FieldActive", "FieldNotActive" and the text "Counter".
inline constexpr const char* kCoinOffer = "Main_Canvas/Shop/AdsCoins";
inline constexpr const char* kDetailOffer = "Main_Canvas/Shop/AdsDetails";
// The object of every scene's ad manager and its initialiser.
inline constexpr const char* kAdsManager = "AdsManager";

}  // namespace vastyn::shop
