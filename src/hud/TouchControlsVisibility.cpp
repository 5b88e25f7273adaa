/*
 * Fades the touch controls out once the player uses another device and shows them again at once on
 * a touch. One alpha from 1 to 0 drives it: onUpdate changes it and writes it to the groups, and
 * state() is read from it.
 */
#include "hud/TouchControlsVisibility.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace vastyn {

TouchControlsVisibility::State TouchControlsVisibility::state() const {
    if (_alpha >= 1) return State::Shown;
    return _alpha <= 0 ? State::Hidden : State::Fading;
}

const char* TouchControlsVisibility::stateName(State s) {
    switch (s) {
        case State::Shown:
            return "shown";
        case State::Fading:
            return "fading";
        case State::Hidden:
            break;
    }
    return "hidden";
}

void TouchControlsVisibility::onUpdate() {
    auto* input = engine().service<eng::Input>();
    if (!input) return;
    const eng::InputDevice last = input->lastDevice();
    // Until the player has used anything the controls show, as on a phone.
    if (last == eng::InputDevice::None || last == eng::InputDevice::Touch) {
        _alpha = 1;
    } else if (_alpha > 0) {
        // Unscaled time lets the fade run on while the game's time is slowed or stopped. A 0.1 s
        // frame of a 0.5 s fade takes off 0.2; a fade time of zero hides the controls at once.
        const float step = fadeSeconds > 0 ? engine().time().unscaledDeltaTime() / fadeSeconds : 1;
        _alpha = std::max(0.0f, _alpha - step);
    }
    apply();
}

void TouchControlsVisibility::apply() {
    for (auto& g : groups)
        if (eng::CanvasGroup* group = g.get()) group->setAlpha(_alpha);
}

void TouchControlsVisibility::remapRefs(eng::RefRemap& remap) {
    remap(groups);
}

}  // namespace vastyn
