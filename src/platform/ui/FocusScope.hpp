#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"

namespace eng {

class GameObject;

// A part of the UI whose controls keys and controllers reach through the
// focus (a menu canvas, a panel, the pause panel). While its object is shown
// the focus may rest on any shown, interactable, uncovered control inside
// it. Scopes nest: the deepest shown one on the highest canvas is the
// topmost, and gets Escape / controller B first.
class FocusScope : public Behaviour<FocusScope> {
public:
    // Where the focus goes when this scope takes it and it had none here yet.
    Ref<GameObject> firstSelected;
    // While shown, the focus stays among this scope's own controls.
    bool modal = false;
    // Escape or controller B with this the topmost shown scope that listens.
    Event<> onBack;

    // The control last focused inside this scope (not inside a deeper one),
    // where the focus returns when a deeper scope closes.
    GameObject* lastFocused() const { return lastFocused_.get(); }
    void setLastFocused(GameObject* o) { lastFocused_ = o; }

    void onEnable() override;
    void onDisable() override;
    void remapRefs(RefRemap& remap) override;

private:
    Ref<GameObject> lastFocused_;
};

}  // namespace eng
