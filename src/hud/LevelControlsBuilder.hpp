#pragma once

#include "hud/ControlsTuning.hpp"
#include "hud/HudArt.hpp"
#include "platform/core/Core.hpp"

namespace eng {
class Button;
}

namespace vastyn {

class ButtonAction;
class JoystickAttack;
class JoystickMovement;
class TouchControlsVisibility;

struct LevelControls {
    JoystickMovement* movement = nullptr;
    JoystickAttack* attack = nullptr;
    ButtonAction* action = nullptr;
    eng::Button* somersault = nullptr;
    TouchControlsVisibility* visibility = nullptr;
};

// Sizes of the level's controls in reference units (1920 x 1080). A 6-inch
// phone shows about 14.5 of them per millimetre, so 150 is a 10 mm thumb target.
namespace layout {
inline constexpr float kButton = 160;
inline constexpr float kStickBase = 200;
inline constexpr float kStickKnob = 104;
inline constexpr float kStickField = 300;
inline constexpr float kStairsIndicator = 84;
inline constexpr float kCounterWidth = 96;
inline constexpr float kCounterHeight = 52;
inline constexpr int kCounterFont = 36;
}  // namespace layout

// Puts the level's controls on `canvasPanel` ("Canvases/CanvasPanel", a
// canvas or a rect on one), landscape: the movement joystick's touch area on
// the left half and the attack joystick's on the right half, both floating
// (the base jumps to the finger), behind everything else on the panel; the
// action button "ButtonAction" and the somersault button "ButtonSomersault"
// at the lower right; "ButtonNextWeapon", "ButtonReload" and "ButtonMedKit"
// (with its counter, "ButtonMedKit/Counter/Text") in place but inactive until
// their parts of the game show them. The pause button is the level's own.
// Keyboard, mouse and controller are wired to them through the input layer
// (DesktopControls, DesktopAim); the sticks and buttons fade out while the
// player uses those (TouchControlsVisibility).
LevelControls buildControls(eng::Engine& engine, eng::GameObject& canvasPanel,
                            const ControlsTuning& tuning, const HudArt& art);
// The same with the art of the Assets service (none without it).
LevelControls buildControls(eng::Engine& engine, eng::GameObject& canvasPanel,
                            const ControlsTuning& tuning = {});

}  // namespace vastyn
