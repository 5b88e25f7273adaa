#pragma once

#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/PointerClickHandler.hpp"
#include "platform/ui/Selectable.hpp"

namespace eng {

class Graphic;

// An on/off check mark. A click flips it and raises onValueChanged; setting
// it from code does not raise it (a settings panel sets its toggles from the
// saved values without re-running their handlers).
class Toggle : public Behaviour<Toggle, Selectable>, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Shown while on (enabled), hidden while off.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void onPointerClick(const PointerEventData& data) override;
    void onEnable() override;
    void remapRefs(RefRemap& remap) override;

private:
    void showState();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace eng
