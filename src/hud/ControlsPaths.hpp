#pragma once

namespace vastyn::controls {

// Where the level's controls live; the hero and the scripted moves find them here.
inline constexpr const char* kCanvasPanel = "Canvases/CanvasPanel";
inline constexpr const char* kMovementPanel = "Canvases/CanvasPanel/MovementPanel";
inline constexpr const char* kAttackPanel = "Canvases/CanvasPanel/AttackPanel";
inline constexpr const char* kButtonAction = "Canvases/CanvasPanel/ButtonAction";
inline constexpr const char* kButtonSomersault = "Canvases/CanvasPanel/ButtonSomersault";
inline constexpr const char* kButtonNextWeapon = "Canvases/CanvasPanel/ButtonNextWeapon";
inline constexpr const char* kButtonReload = "Canvases/CanvasPanel/ButtonReload";
inline constexpr const char* kButtonMedKit = "Canvases/CanvasPanel/ButtonMedKit";
inline constexpr const char* kMedKitCounter = "Canvases/CanvasPanel/ButtonMedKit/Counter/Text";
// What the weapons' magazines tell of every change of their bullets.
inline constexpr const char* kAmmoPanel = "Canvases/CanvasText/AmmoPanel";
inline constexpr const char* kWeaponsBar = "Canvases/CanvasPanel/Weapons";

}  // namespace vastyn::controls
