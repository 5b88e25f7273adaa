/*
 * Keeps an on/off state and shows it by enabling or disabling a graphic, applied again whenever
 * the state or the graphic is set and on enable.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/ui/Graphic.hpp"

namespace eng {

void Toggle::setIsOn(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!interactable() || !isActiveAndEnabled()) return;
    isOn_ = !isOn_;
    showState();
    // Raised last, so handlers find the new state stored and shown.
    onValueChanged.raise(isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showState();
}

void Toggle::remapRefs(RefRemap& remap) {
    Selectable::remapRefs(remap);
    remap(graphic_);
}

}  // namespace eng
