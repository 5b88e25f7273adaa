/*
 * Reads the touch controls' state and the last input device into a small JSON object, changing
 * nothing.
 */
#include "hud/HudReport.hpp"

#include "hud/ControlsPaths.hpp"
#include "hud/TouchControlsVisibility.hpp"
#include "platform/input/Input.hpp"

namespace vastyn {

nlohmann::json hudReport(eng::Engine& engine) {
    eng::GameObject* panel = engine.find(controls::kCanvasPanel);
    const TouchControlsVisibility* v =
        panel ? panel->getComponentInChildren<TouchControlsVisibility>(true) : nullptr;
    // The nullptr becomes a JSON null, not an empty object.
    if (!v) return nullptr;
    const auto* input = engine.service<eng::Input>();
    // Without an input service the device is reported as none.
    return {{"touchControls", TouchControlsVisibility::stateName(v->state())},
            {"lastInput",
             eng::Input::deviceName(input ? input->lastDevice() : eng::InputDevice::None)}};
}

}  // namespace vastyn
