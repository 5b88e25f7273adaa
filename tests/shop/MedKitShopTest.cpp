#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ShopFixture.hpp"
#include "platform/ui/FocusNavigator.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

// Holding plus steps once at the press, then once every 0.15 s held, up to
// 99, where plus can no longer be pressed; every step clicks.
TEST_F(ShopTest, HoldingPlusStepsAtOnceThenEveryPointOneFiveSecondsUntilNinetyNine) {
    openShop();
    EXPECT_EQ(medKits().currentCount(), 1);
    EXPECT_FALSE(button(kMinus).interactable()) << "no fewer than one";
    const int clicks = plays("ui_click");
    stack.input->injectPointer(0, eng::PointerEvent::Phase::Down, centreOf(kPlus));
    h.frame();
    EXPECT_EQ(medKits().currentCount(), 2) << "a step at once";
    EXPECT_EQ(text("Main_Canvas/Shop/MedKits/Count"), "2");
    EXPECT_EQ(text("Main_Canvas/Shop/MedKits/Total"), "400");
    std::vector<double> steps;
    for (int n = 0; n < 2000 && medKits().currentCount() < 99; ++n) {
        const int before = medKits().currentCount();
        h.frame();
        if (medKits().currentCount() != before) steps.push_back(e().time().time());
    }
    ASSERT_EQ(steps.size(), 97u) << "97 repeats to 99";
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i] - steps[i - 1], 0.15 - 1e-6);
        EXPECT_LE(steps[i] - steps[i - 1], 0.15 + h.frameDelta() + 1e-6);
    }
    EXPECT_FALSE(button(kPlus).interactable());
    EXPECT_TRUE(button(kMinus).interactable());
    h.seconds(1.0);
    EXPECT_EQ(medKits().currentCount(), 99) << "held on at the limit";
    EXPECT_EQ(plays("ui_click") - clicks, 98);
    stack.input->injectPointer(0, eng::PointerEvent::Phase::Up, centreOf(kPlus));
    h.frame();
    EXPECT_EQ(text("Main_Canvas/Shop/MedKits/Total"), "19800");

    // Leaving the page and coming back starts again at one, plus pressable again.
    tap("Main_Canvas/Navigation/Main");
    tap("Main_Canvas/Navigation/Shop");
    EXPECT_EQ(medKits().currentCount(), 1);
    EXPECT_EQ(text("Main_Canvas/Shop/MedKits/Count"), "1");
    EXPECT_EQ(text("Main_Canvas/Shop/MedKits/Total"), "200");
    EXPECT_TRUE(button(kPlus).interactable());
    EXPECT_FALSE(button(kMinus).interactable());
}

// The buy button can be pressed exactly while the coins cover the total; a
// purchase spends them, adds the kits to the saved stock and keeps the quantity.
TEST_F(ShopTest, BuyingNeedsTheWholeTotalSpendsItAndAddsTheKits) {
    waitForMenu();
    GameData::countStandartMedKit = 0;  // past the new game's first bonus
    GameData::countCoins = 199;
    openShop();
    EXPECT_FALSE(button(kBuy).interactable()) << "199 coins";
    tap("Main_Canvas/Navigation/Main");
    GameData::countCoins = 200;
    tap("Main_Canvas/Navigation/Shop");
    ASSERT_TRUE(button(kBuy).interactable()) << "200 coins";
    tap(kBuy);
    EXPECT_EQ(GameData::countCoins, 0);
    EXPECT_EQ(GameData::countStandartMedKit, 1);
    EXPECT_FALSE(button(kBuy).interactable());
    EXPECT_EQ(medKits().currentCount(), 1);
    h.seconds(0.5);
    EXPECT_EQ(text("Main_Canvas/InfoPanel/Coins/Value"), "0") << "the bank tells the panel";
    GameData::countStandartMedKit = 0;
    GameData::_LoadGame();
    EXPECT_EQ(GameData::countStandartMedKit, 1) << "written to the progress file";
    EXPECT_EQ(GameData::countCoins, 0);

    // Three at once, twice over while the coins last.
    GameData::countCoins = 1300;
    tap("Main_Canvas/Navigation/Main");
    tap("Main_Canvas/Navigation/Shop");
    tap(kPlus);
    tap(kPlus);
    EXPECT_EQ(text("Main_Canvas/Shop/MedKits/Total"), "600");
    tap(kBuy);
    tap(kBuy);
    EXPECT_EQ(GameData::countCoins, 100);
    EXPECT_EQ(GameData::countStandartMedKit, 7);
    EXPECT_FALSE(button(kBuy).interactable());
}

// Mended: a press the button's last check let through, with the coins gone
// since, would have left a negative purse.
TEST_F(ShopTest, BuyWithFewerCoinsThanTheTotalDoesNothing) {
    waitForMenu();
    GameData::countStandartMedKit = 0;  // past the new game's first bonus
    GameData::countCoins = 600;
    openShop();
    tap(kPlus);
    tap(kPlus);
    ASSERT_TRUE(button(kBuy).interactable());
    GameData::countCoins = 599;
    tap(kBuy);
    medKits().Buy();
    EXPECT_EQ(GameData::countCoins, 599);
    EXPECT_EQ(GameData::countStandartMedKit, 0);
}

// Keys and a controller reach every button of the page and both offers, and
// holding Enter on plus repeats as a held finger does.
TEST_F(ShopTest, KeysReachEveryShopButtonAndHoldingEnterOnPlusRepeats) {
    waitForMenu();
    GameData::countCoins = 1000;
    openShop();
    ads.loadAd(h);
    tap(kPlus);  // minus can be pressed from 2 on
    std::set<std::string> reached;
    using K = eng::Key;
    for (K k : {K::Up,    K::Up,    K::Up,    K::Left, K::Left, K::Left, K::Down, K::Down,
                K::Right, K::Right, K::Right, K::Up,   K::Up,   K::Left, K::Down, K::Down,
                K::Down,  K::Left,  K::Left,  K::Up,   K::Up,   K::Right}) {
        pressKey(k);
        if (eng::GameObject* f = stack.focus->focused()) reached.insert(f->path());
    }
    for (const std::string& b : {std::string(kPlus), std::string(kMinus), std::string(kBuy),
                                 std::string(kCoins) + "/Offer", std::string(kDetails) + "/Offer"})
        EXPECT_TRUE(reached.count(b)) << b << " is never reached";

    ASSERT_TRUE(stack.focus->setFocus(&at(kPlus)));
    const int before = medKits().currentCount();
    stack.input->injectKey(K::Return, true);
    h.seconds(1.0);
    stack.input->injectKey(K::Return, false);
    h.frame();
    // One step at the press and six more in the second it was held.
    EXPECT_EQ(medKits().currentCount(), before + 7);
}

}  // namespace
}  // namespace vtest
