#include "hud/ButtonAction.hpp"

#include "hud/InterfaceController.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

void ButtonAction::onCreate() {
    if (auto* button = gameObject().getComponent<eng::Button>())
        button->onClick.subscribe(this, [this] { Action(); });
}

void ButtonAction::ActivateButton(Callback action) {
    _currentAction = std::move(action);
}

void ButtonAction::InactiveButton() {
    _currentAction = nullptr;
}

void ButtonAction::Action() {
    if (!InterfaceController::clickAvailable || !_currentAction) return;
    // Run a copy: a ladder clears the button as its climb begins, inside this call.
    Callback action = _currentAction;
    action();
}

}  // namespace vastyn
