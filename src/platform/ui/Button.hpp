#pragma once

#include "platform/core/Event.hpp"
#include "platform/ui/PointerClickHandler.hpp"
#include "platform/ui/Selectable.hpp"

namespace eng {

// Raises onClick when a pointer goes down and comes up over it while it is
// interactable. `onClick.clear()` removes every listener.
class Button : public Behaviour<Button, Selectable>, public PointerClickHandler {
public:
    Event<> onClick;

    void onPointerClick(const PointerEventData& data) override;
};

}  // namespace eng
