#include "platform/input/InputBindings.hpp"

namespace eng {

InputBindings InputBindings::defaults() {
    InputBindings b;
    using A = InputAction;
    using G = GamepadButton;
    b[A::MoveLeft] = {{Key::A, Key::Left}, {G::DpadLeft}};
    b[A::MoveRight] = {{Key::D, Key::Right}, {G::DpadRight}};
    b[A::StairsUp] = {{Key::W, Key::Up}, {G::DpadUp}};
    b[A::StairsDown] = {{Key::S, Key::Down}, {G::DpadDown}};
    b[A::Action] = {{Key::E}, {G::X}};
    b[A::Somersault] = {{Key::Space}, {G::A}};
    b[A::SwitchWeapon] = {{Key::Q, Key::Tab}, {G::RightShoulder}};
    b[A::PreviousWeapon] = {{Key::Z}, {G::Y}};
    b[A::Reload] = {{Key::R}, {G::B}};
    b[A::MedKit] = {{Key::H}, {G::LeftShoulder}};
    b[A::Back] = {{Key::Escape, Key::AppBack}, {G::Start, G::Back}};
    // Menus: the arrows or the d-pad move the focus (the left stick too, read
    // by the focus itself), Enter or A presses, Escape or B closes.
    b[A::NavigateUp] = {{Key::Up}, {G::DpadUp}};
    b[A::NavigateDown] = {{Key::Down}, {G::DpadDown}};
    b[A::NavigateLeft] = {{Key::Left}, {G::DpadLeft}};
    b[A::NavigateRight] = {{Key::Right}, {G::DpadRight}};
    b[A::Submit] = {{Key::Return, Key::KeypadEnter}, {G::A}};
    b[A::Cancel] = {{Key::Escape}, {G::B}};
    return b;
}

}  // namespace eng
