#pragma once

#include <functional>

#include "platform/core/Core.hpp"

namespace vastyn {

// Holds the one context action the hero can take where he stands (climb a
// ladder, jump into a pit, topple or jump a bookcase). The zones put it here
// and take it away; the on-screen action button runs it.
class ButtonAction : public eng::Behaviour<ButtonAction> {
public:
    using Callback = std::function<void()>;

    void ActivateButton(Callback action);
    void InactiveButton();
    // Runs the stored action while input is accepted. It stays stored.
    void Action();

    bool hasAction() const { return static_cast<bool>(_currentAction); }

    // Wires the action button's click on the same object, if there is one.
    void onCreate() override;

private:
    Callback _currentAction;
};

}  // namespace vastyn
