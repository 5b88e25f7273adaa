#pragma once

namespace vastyn::hud {

// Where the level's indicators live; the hero, the statistics and the level
// controller find them here. The health and energy bars' paths are the
// hero's (PlayerHealth, PlayerEnergy).
inline constexpr const char* kInfoPanel = "Canvases/CanvasInfoPanel";
inline constexpr const char* kHealthBarr = "Canvases/CanvasInfoPanel/Field/Barrs/HealthBarr";
inline constexpr const char* kEnergyBarr = "Canvases/CanvasInfoPanel/Field/Barrs/EnergyBarr";
// Each bar: the bar itself and the lighter trailing bar behind it.
inline constexpr const char* kBarr = "Barr";
inline constexpr const char* kBarrEffect = "Effect";
inline constexpr const char* kStatistics = "Canvases/CanvasInfoPanel/Field/Statistics";
inline constexpr const char* kKillsText = "Canvases/CanvasInfoPanel/Field/Statistics/Kills/Value";
inline constexpr const char* kHeadshotsText =
    "Canvases/CanvasInfoPanel/Field/Statistics/Headshots/Value";
inline constexpr const char* kExperience = "Canvases/CanvasInfoPanel/Field/Statistics/EXP";
inline constexpr const char* kExperienceText =
    "Canvases/CanvasInfoPanel/Field/Statistics/EXP/Value";
inline constexpr const char* kTimer = "Canvases/CanvasInfoPanel/Field/Time";
inline constexpr const char* kTimerText = "Canvases/CanvasInfoPanel/Field/Time/Value";
inline constexpr const char* kWave = "Canvases/CanvasInfoPanel/Field/Wave";
inline constexpr const char* kWaveText = "Canvases/CanvasInfoPanel/Field/Wave/Value";
// The ammunition panel ("Canvases/CanvasText/AmmoPanel", controls::kAmmoPanel)
// holds its two texts by these names.
inline constexpr const char* kAmmoMain = "Main";
inline constexpr const char* kAmmoAdditional = "Additional";
// The weapon bar (controls::kWeaponsBar) holds one element per weapon class,
// "Weapon0" to "Weapon4", each with its text "Ammo".
inline constexpr int kWeaponElements = 5;
inline constexpr const char* kWeaponElement = "Weapon";
inline constexpr const char* kWeaponAmmoText = "Ammo";

}  // namespace vastyn::hud
