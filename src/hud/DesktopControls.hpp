#pragma once

#include <optional>
#include <vector>

#include "platform/core/Core.hpp"
#include "platform/input/InputAction.hpp"

namespace vastyn {

class JoystickMovement;

// Keyboard and controller bindings of the level's controls. They work the
// on-screen controls through fingers the input layer makes, so they go
// through the same code as touches: A/D or the arrows (or the left stick)
// drag the movement joystick sideways, W/S or up/down drag it up or down to
// choose stairs; E (controller A) presses the action button, Space
// (controller B) the somersault; Q/Tab (right shoulder), R (X) and H the
// next-weapon, reload and med-kit buttons once they are shown. Escape and
// Start belong to the level's pause button.
class DesktopControls : public eng::Behaviour<DesktopControls> {
public:
    eng::Ref<JoystickMovement> joystickMovement;
    // Z (controller Y): the previous weapon, which has no button of its own.
    // Raised whenever the next-weapon button could be pressed.
    eng::Event<> PreviousWeaponEvent;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    void addButton(eng::InputAction action, const char* path);
    // Where a finger for the control at `path` goes down: its centre, while it
    // is shown and nothing covers it.
    std::optional<eng::Vec2> anchorOf(const char* path) const;

    std::vector<int> _controls;
};

}  // namespace vastyn
