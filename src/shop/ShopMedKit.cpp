/*
 * Keeps a chosen quantity and its total price in step with the page's texts and buttons. Showing
 * the page resets both, each step of Plus or Minus works the total out again from the unit price,
 * and Buy charges that stored total. The coins are shared state in GameData, so checkBuy compares
 * them with the total after each of these changes.
 */
#include "shop/ShopMedKit.hpp"

#include <string>

#include "core/Bank.hpp"
#include "core/GameData.hpp"
#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuPaths.hpp"
#include "shop/PlusOrMinus.hpp"
#include "shop/ShopMath.hpp"

namespace vastyn {

void ShopMedKit::remapRefs(eng::RefRemap& remap) {
    remap(textCounter);
    remap(textPrice);
    remap(buttonBuy);
    remap(buttonPlus);
    remap(buttonMinus);
    remap(_bank);
    remap(_menuInterfaceSounds);
}

void ShopMedKit::onCreate() {
    if (eng::Button* b = buttonBuy.get()) b->onClick.subscribe(this, [this] { Buy(); });
    auto repeater = [](const eng::Ref<eng::Button>& b) {
        // Null when the button is not set or carries no PlusOrMinus; that side then gets no
        // action.
        return b ? b->gameObject().getComponent<PlusOrMinus>() : nullptr;
    };
    if (PlusOrMinus* plus = repeater(buttonPlus)) plus->setAction([this] { Plus(); });
    if (PlusOrMinus* minus = repeater(buttonMinus)) minus->setAction([this] { Minus(); });
    _bank = engine().componentAt<Bank>(menu::kMainCamera);
    _menuInterfaceSounds = engine().componentAt<MenuInterfaceSounds>(menu::kGeneral);
}

void ShopMedKit::onEnable() {
    _currentCount = 1;
    _currentPrice = price;
    if (buttonMinus) buttonMinus->setInteractable(false);
    // Left at 99 last time, plus would stay disabled at a quantity of 1.
    if (buttonPlus) buttonPlus->setInteractable(true);
    showTexts();
    checkBuy();
}

void ShopMedKit::showTexts() {
    if (textCounter) textCounter->setText(std::to_string(_currentCount));
    if (textPrice) textPrice->setText(std::to_string(_currentPrice));
}

void ShopMedKit::checkBuy() {
    if (buttonBuy) buttonBuy->setInteractable(GameData::countCoins >= _currentPrice);
}

void ShopMedKit::click() {
    if (MenuInterfaceSounds* s = _menuInterfaceSounds.get()) s->PlayClickSounds();
}

void ShopMedKit::Plus() {
    // The limit is kept here as well, so it does not rest on the button being disabled.
    if (_currentCount >= kMaxCount) return;
    ++_currentCount;
    // Multiplied afresh rather than added to: at a price of 200, going from 2 to 3 gives 600.
    _currentPrice = price * _currentCount;
    showTexts();
    checkBuy();
    click();
    if (buttonPlus) buttonPlus->setInteractable(_currentCount < kMaxCount);
    if (buttonMinus) buttonMinus->setInteractable(true);
}

void ShopMedKit::Minus() {
    if (_currentCount <= 1) return;
    --_currentCount;
    _currentPrice = price * _currentCount;
    showTexts();
    checkBuy();
    click();
    if (buttonMinus) buttonMinus->setInteractable(_currentCount > 1);
    if (buttonPlus) buttonPlus->setInteractable(true);
}

void ShopMedKit::Buy() {
    // The button is checked only at set moments, so a press may find fewer
    // coins than the check did: never spend what is not there.
    if (GameData::countCoins < _currentPrice) return;
    // With 500 coins and a total of 400 this leaves 100, so the checkBuy at the end disables the
    // button.
    const int coins = GameData::countCoins - _currentPrice;
    if (Bank* bank = _bank.get())
        bank->SetCoins(coins);
    else
        GameData::countCoins = coins;
    click();
    GameData::countStandartMedKit = shop::addClamped(GameData::countStandartMedKit, _currentCount);
    // Comes after both the payment and the new stock, so the saved progress holds the two
    // together.
    GameData::_SaveGame();
    checkBuy();
}

}  // namespace vastyn
