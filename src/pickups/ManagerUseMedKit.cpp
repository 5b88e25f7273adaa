/*
 * Keeps the button, its counter and the badge in step with the saved stock. The count lives in
 * GameData and not here, so a spent kit is written there first and UpdateButton then reads it
 * back.
 */
#include "pickups/ManagerUseMedKit.hpp"

#include <algorithm>

#include "core/GameData.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

int ManagerUseMedKit::stock() {
    return std::max(GameData::countStandartMedKit, 0);
}

std::string ManagerUseMedKit::counterText(int count) {
    if (count <= 0) return "";
    if (count > kShownMost) return std::to_string(kShownMost) + "+";
    return std::to_string(count);
}

void ManagerUseMedKit::onStart() {
    UpdateButton();
}

void ManagerUseMedKit::UseMedKitComplete() {
    // Never below none.
    if (stock() > 0) {
        // Reached with a stock of 1 or more, so the lowest count written is 0, and that turns the
        // button off below.
        GameData::countStandartMedKit = stock() - 1;
        GameData::_SaveGame();
    }
    UpdateButton();
}

void ManagerUseMedKit::UpdateButton() {
    const int count = stock();
    if (eng::Text* text = textCounterMedKit.get()) text->setText(counterText(count));
    if (eng::Button* button = buttonUseMedKit.get()) button->setInteractable(count > 0);
    if (eng::GameObject* badge = goCounter.get()) badge->setActive(count > 0);
}

}  // namespace vastyn
