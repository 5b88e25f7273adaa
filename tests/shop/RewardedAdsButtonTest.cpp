#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/AdsFixture.hpp"
#include "scenes/GameFixture.hpp"
#include "shop/RewardedAdsButton.hpp"

namespace vtest {
namespace {

// The self-contained offer: its button can be pressed once its own placement
// has loaded, a press shows it, and only a completed view loads the next; a
// press shows once however many loads came before.
TEST(RewardedAdsButton, LoadsItsOwnPlacementAndShowsItOncePerPress) {
    Harness h;
    Stack stack(h);
    ScriptedAds ads(h.engine());
    h.buildScene([](eng::Engine&) {});
    eng::GameObject& canvas = h.make("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::GameObject& o = h.make("Offer", &canvas);
    eng::RectTransform::of(o).setSizeDelta({400, 200});
    o.addComponent<eng::Image>();
    auto& button = o.addComponent<eng::Button>();
    auto& offer = o.addComponent<vastyn::RewardedAdsButton>();

    offer.AddShowAdButton(&button);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(ads.service().calls().back(), "load Android Rewarded");
    ads.service().finishLoad("Android Rewarded");
    h.frame();
    EXPECT_TRUE(button.interactable());
    offer.LoadAd();
    ads.service().finishLoad("Android Rewarded");
    h.frame();

    button.onClick.raise();
    EXPECT_FALSE(button.interactable());
    auto shows = [&] {
        int n = 0;
        for (const std::string& c : ads.service().calls()) n += c == "show Android Rewarded";
        return n;
    };
    EXPECT_EQ(shows(), 1) << "two loads, one listener";
    const size_t calls = ads.service().calls().size();
    ads.finish(h, eng::AdsCompletionState::Skipped);
    EXPECT_EQ(ads.service().calls().size(), calls) << "a skipped view loads nothing";
    button.onClick.raise();
    ads.finish(h, eng::AdsCompletionState::Completed);
    EXPECT_EQ(ads.service().calls().back(), "load Android Rewarded");

    h.engine().destroy(o);
    h.frame();
}

}  // namespace
}  // namespace vtest
