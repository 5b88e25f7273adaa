/*
 * Shows a control's state by tinting a graphic, leaving its authored colour alone. Pointer events,
 * enabling, disabling and the setters update the state, then refreshTint picks the matching
 * colour.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Graphic.hpp"

namespace eng {

// pressed_ is not copied, so a press on the original does not carry over.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      PointerDownHandler(o),
      PointerUpHandler(o),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      navigable(o.navigable),
      target_(o.target_),
      interactable_(o.interactable_) {}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    refreshTint();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* g) {
    // Resets the old graphic first, while targetGraphic() still finds it; otherwise it would keep
    // its last tint.
    if (Graphic* old = targetGraphic()) old->setTint(Color::white());
    target_ = g;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed, though pressed_ is still tracked meanwhile.
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::onPointerDown(const PointerEventData&) {
    pressed_ = true;
    refreshTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshTint();
}

void Selectable::onEnable() {
    refreshTint();
}

void Selectable::onDisable() {
    pressed_ = false;
    refreshTint();
}

void Selectable::remapRefs(RefRemap& remap) {
    remap(target_);
}

}  // namespace eng
