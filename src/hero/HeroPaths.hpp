#pragma once

namespace vastyn::hero {

// The hero's scene layout; other parts of the game find him by these names.
inline constexpr const char* kPlayer = "_Player";
inline constexpr const char* kLegs = "Legs";
inline constexpr const char* kContact = "Contact";
inline constexpr const char* kWeaponPoint = "WeaponPoint";
inline constexpr const char* kLaser = "Laser";
inline constexpr const char* kHillEffect = "HillEffect";
inline constexpr const char* kIndicatorDispersion = "DYNAMIC/Player/IndicatorDispersion";
// The weapons he carries: their manager, with one child per weapon.
inline constexpr const char* kWeapons = "STATIC/Player/Weapon";

}  // namespace vastyn::hero
