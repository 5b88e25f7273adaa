#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

class Bank;
class MenuInterfaceSounds;

// The shop page's med kits: a quantity from 1 to 99 picked with plus and
// minus (each a PlusOrMinus, so they repeat while held), its total price in
// coins, and a buy button that can be pressed exactly while the coins cover
// the total. Buying spends the coins through the bank, adds the kits to the
// saved stock and writes the progress file; the quantity stays, so the same
// purchase can be repeated. Showing the page starts again at 1. On the shop page.
class ShopMedKit : public eng::Behaviour<ShopMedKit> {
public:
    static constexpr int kMaxCount = 99;

    // Authored settings.
    int price = 200;
    eng::Ref<eng::Text> textCounter;
    eng::Ref<eng::Text> textPrice;
    eng::Ref<eng::Button> buttonBuy;
    eng::Ref<eng::Button> buttonPlus;
    eng::Ref<eng::Button> buttonMinus;

    void onCreate() override;
    void onEnable() override;
    void remapRefs(eng::RefRemap& remap) override;

    void Plus();
    void Minus();
    void Buy();

    int currentCount() const { return _currentCount; }
    int currentPrice() const { return _currentPrice; }

private:
    void showTexts();
    void checkBuy();
    void click();

    int _currentCount = 1;
    int _currentPrice = 200;
    eng::Ref<Bank> _bank;
    eng::Ref<MenuInterfaceSounds> _menuInterfaceSounds;
};

}  // namespace vastyn
