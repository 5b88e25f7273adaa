#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Color.hpp"
#include "platform/ui/PointerDownHandler.hpp"
#include "platform/ui/PointerUpHandler.hpp"

namespace eng {

class Graphic;

// Base of the controls (buttons, toggles, sliders): the interactable flag and
// the tint of its graphic while pressed or not interactable. A control that is
// not interactable still takes and blocks pointers; it just does nothing.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The graphic tinted by the state; the one on the same object when unset.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    bool pressed() const { return pressed_; }

    Color normalColor = {1, 1, 1, 1};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    // False: keys and controllers pass it by (a backdrop that only fingers press).
    bool navigable = true;

    void onPointerDown(const PointerEventData& data) override;
    void onPointerUp(const PointerEventData& data) override;
    void onEnable() override;
    void onDisable() override;
    void remapRefs(RefRemap& remap) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& o);
    // Shows the current state on the target graphic.
    void refreshTint();

private:
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace eng
