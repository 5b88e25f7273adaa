/*
 * Takes a JSON snapshot of the scene's ads from the manager, the service, the offers and the view
 * counters. Without a manager the result is JSON null; without a service its two flags read false.
 */
#include "shop/AdsReport.hpp"

#include "core/GameData.hpp"
#include "core/RewardedOffer.hpp"
#include "platform/services/AdsService.hpp"
#include "platform/ui/Button.hpp"
#include "shop/AdsManager.hpp"
#include "shop/CounterAds.hpp"

namespace vastyn {

nlohmann::json adsReport(eng::Engine& engine) {
    auto* manager = engine.componentAt<AdsManager>("AdsManager");
    if (!manager) return nullptr;
    auto* service = engine.service<eng::AdsService>();
    nlohmann::json offers = nlohmann::json::array();
    for (RewardedOffer* offer : engine.findComponents<RewardedOffer>()) {
        const eng::Button* button = offer->offerButton();
        // An offer without a button is reported as not interactable.
        offers.push_back({{"name", offer->offerName()},
                          {"interactable", button && button->interactable()},
                          {"pending", offer->pending()}});
    }
    nlohmann::json counters = nlohmann::json::object();
    for (CounterAds* counter : engine.findComponents<CounterAds>()) {
        // Before its set-up a counter holds 0 views, which would look used up, so the saved count
        // is read instead. With nothing saved either, the value stays null.
        nlohmann::json views = nullptr;
        if (counter->setUp())
            views = counter->currentCountViews();
        else if (const int* saved = GameData::dictionaryCurrentView.find(counter->key))
            views = *saved;
        const std::string* start = GameData::dictionaryLastSaveTime.find(counter->key);
        // Keyed by the counter's key, so of two counters sharing one the later replaces the
        // earlier.
        counters[counter->key] = {
            {"views", views},
            {"periodStart", start ? nlohmann::json(*start) : nullptr},
            {"waiting", counter->waiting()},
            {"text",
             counter->textCounter ? nlohmann::json(counter->textCounter->text()) : nullptr}};
    }
    return {{"initialized", service && service->isInitialized()},
            {"ready", manager->readyRewardedAd()},
            {"showing", service && service->isShowing()},
            {"offers", offers},
            {"counters", counters}};
}

}  // namespace vastyn
