/*
 * Turns the med-kit shop's live state into JSON, reporting a missing buy button as one that cannot
 * be pressed.
 */
#include "shop/ShopReport.hpp"

#include "shop/ShopMedKit.hpp"

namespace vastyn {

nlohmann::json shopReport(eng::Engine& engine) {
    auto* shop = engine.findComponent<ShopMedKit>();
    if (!shop) return nullptr;
    return {{"quantity", shop->currentCount()},
            {"total", shop->currentPrice()},
            {"buyInteractable", shop->buttonBuy && shop->buttonBuy->interactable()}};
}

}  // namespace vastyn
