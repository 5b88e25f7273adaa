/*
 * Passes a pointer click on to onClick while the button can be used.
 */
#include "platform/ui/Button.hpp"

namespace eng {

void Button::onPointerClick(const PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) onClick.raise();
}

}  // namespace eng
