#pragma once

#include <array>
#include <vector>

#include "platform/input/InputAction.hpp"
#include "platform/input/Key.hpp"

namespace eng {

// Which keys and controller buttons trigger each action.
struct InputBindings {
    struct Binding {
        std::vector<Key> keys;
        std::vector<GamepadButton> buttons;
    };
    std::array<Binding, kInputActionCount> actions;

    Binding& operator[](InputAction a) { return actions[static_cast<int>(a)]; }
    const Binding& operator[](InputAction a) const { return actions[static_cast<int>(a)]; }

    // A/D or arrows run, W/S or up/down choose stairs up or down, E action,
    // Space somersault, Q or Tab next weapon, Z previous weapon, R reload, H
    // med kit, Escape (or the phone's back key) pause and back. Controller:
    // left stick or d-pad to run and choose stairs, right stick to aim and
    // fire, X action, A somersault, right shoulder next weapon, Y previous, B
    // reload, left shoulder med kit, Start or Back pause.
    // Menus: arrows or d-pad move the focus, Enter (keypad too) or A presses,
    // Escape or B goes back.
    static InputBindings defaults();
};

}  // namespace eng
