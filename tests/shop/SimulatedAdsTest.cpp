// The offers played end to end on the desktop's simulated advertising
// service, as a player meets them: its panel covers the game for a few
// seconds, waiting it out completes the view, its close button or the back
// key skips it.
#include <gtest/gtest.h>

#include "core/GameData.hpp"
#include "core/RebornController.hpp"
#include "hero/PlayerHealth.hpp"
#include "menu/MainNavigation.hpp"
#include "platform/services/SimulatedAdsService.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/GameFixture.hpp"
#include "shop/AdsManager.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

class SimulatedAds : public GameTest {
protected:
    void SetUp() override {
        e().setService<eng::AdsService>(service);
        e().addSystem(service.get());
        GameTest::SetUp();
    }
    void TearDown() override { e().removeSystem(service.get()); }

    bool ready() {
        auto* m = e().componentAt<vastyn::AdsManager>("AdsManager");
        return m && m->readyRewardedAd();
    }
    void waitForAd() {
        ASSERT_TRUE(h.runUntil([&] { return ready(); }, 200));
    }
    bool panelShown() { return e().find("AdvertisementPanel") != nullptr; }
    void openShop() {
        waitForMenu();
        tap("Main_Canvas/Navigation/Shop");
        waitForAd();
    }

    std::shared_ptr<eng::SimulatedAdsService> service =
        std::make_shared<eng::SimulatedAdsService>(e());
};

TEST_F(SimulatedAds, TheCoinOfferGrantsAWatchedAdvertisementAndNotAClosedOne) {
    openShop();
    tap("Main_Canvas/Shop/AdsCoins/Offer");
    EXPECT_TRUE(panelShown());
    h.seconds(eng::SimulatedAdsService::kShowSeconds + 0.2);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(GameData::countCoins, 100);
    GameData::countCoins = 0;
    GameData::_LoadGame();
    EXPECT_EQ(GameData::countCoins, 100) << "saved";

    waitForAd();
    tap("Main_Canvas/Shop/AdsDetails/Offer");
    ASSERT_TRUE(panelShown());
    tap("AdvertisementPanel/Body/Close");
    h.frame();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(GameData::countDetails, 0) << "skipped";
    h.seconds(2.0);
    EXPECT_FALSE(ready()) << "nothing more is loaded in this scene";

    // The back key closes the advertisement, and only that: the menu stays.
    h->loadSceneNow(vastyn::kMenuScene);
    openShop();
    tap("Main_Canvas/Shop/AdsCoins/Offer");
    ASSERT_TRUE(panelShown());
    pressKey(eng::Key::Escape);
    h.frame();
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(e().quitRequested());
    EXPECT_EQ(at("Main_Canvas/Navigation").getComponent<vastyn::MainNavigation>()->selectMenu(), 2)
        << "still on the shop page";
    EXPECT_EQ(GameData::countCoins, 100);
}

TEST_F(SimulatedAds, ARevivalThroughTheAdvertisement) {
    enterLevel();
    waitForAd();
    h.seconds(1.5);
    auto* health = at("_Player").getComponent<vastyn::PlayerHealth>();
    health->TakingDamage(1000000);
    h.seconds(1.1);
    tap("Canvases/CanvasReborn/Panel/Revive");
    ASSERT_TRUE(panelShown());
    h.seconds(eng::SimulatedAdsService::kShowSeconds + 0.2);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(health->death());
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_EQ(at("Canvases/CanvasReborn/Panel").getComponent<vastyn::RebornController>()->state(),
              vastyn::RebornController::State::Revived);
    EXPECT_FALSE(game().ended());
}

// Controller B in a level closes the advertisement as Escape does, and does
// nothing else: no pause, no revival, the offer counts on.
TEST_F(SimulatedAds, ControllerBClosesTheAdvertisementOfARevivalAndNothingElse) {
    enterLevel();
    waitForAd();
    h.seconds(1.5);
    at("_Player").getComponent<vastyn::PlayerHealth>()->TakingDamage(1000000);
    h.seconds(1.1);
    tap("Canvases/CanvasReborn/Panel/Revive");
    ASSERT_TRUE(panelShown());
    stack.input->injectGamepadButton(eng::GamepadButton::B, true);
    h.frame();
    stack.input->injectGamepadButton(eng::GamepadButton::B, false);
    h.frames(2);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(e().time().timeScale(), 0.0f);
    EXPECT_FALSE(at("Canvases/CanvasPause").activeInHierarchy());
    EXPECT_EQ(at("Canvases/CanvasReborn/Panel").getComponent<vastyn::RebornController>()->state(),
              vastyn::RebornController::State::Offering);
}

}  // namespace
}  // namespace vtest
