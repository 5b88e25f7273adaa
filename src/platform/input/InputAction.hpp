#pragma once

namespace eng {

// What the player can do with keys and controller buttons; the game's
// components wire these to the on-screen controls.
enum class InputAction {
    MoveLeft,
    MoveRight,
    StairsUp,
    StairsDown,
    Action,  // the context action (ladder, pit, bookcase)
    Somersault,
    SwitchWeapon,    // the next weapon
    PreviousWeapon,  // no on-screen button
    Reload,
    MedKit,
    Back,  // pause, or back out of a menu
    // Moving a focus through menus and pressing what it is on.
    NavigateUp,
    NavigateDown,
    NavigateLeft,
    NavigateRight,
    Submit,
    Cancel,  // close the topmost panel
    Count
};

constexpr int kInputActionCount = static_cast<int>(InputAction::Count);

}  // namespace eng
