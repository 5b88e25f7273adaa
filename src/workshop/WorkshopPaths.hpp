#pragma once

namespace vastyn::workshop {

// Where the workshop's components find each other on the menu's page.
inline constexpr const char* kPage = "Main_Canvas/Weapons";
inline constexpr const char* kWeaponsMenu = "Main_Canvas/Weapons/WeaponsMenu";
inline constexpr const char* kShowcase = "Main_Canvas/Weapons/WeaponsMenu/Showcase";
inline constexpr const char* kBigWeapon = "Main_Canvas/Weapons/WeaponsMenu/Showcase/BigWeapon";
inline constexpr const char* kUpgrade = "Main_Canvas/Weapons/WeaponsMenu/Showcase/Upgrade";
inline constexpr const char* kEliteStatus = "Main_Canvas/Weapons/WeaponsMenu/Showcase/EliteStatus";
inline constexpr const char* kStats = "Main_Canvas/Weapons/WeaponsMenu/Showcase/Stats";

// Set-up order on the page. Every weapon registers (and on its first frame
// turns its stats into current values) before the displays, the displays
// subscribe before the manager shows its first weapon, and all of them run
// after the menu's navigation has hidden the pages not shown, so nothing of
// the workshop plays (an unlock, above all) before the player opens it. The
// big picture subscribes to a bought module before the elite check does, so
// the last module's single shot is the one the elite shots cut off.
inline constexpr int kOrderWeaponInfo = 100;
inline constexpr int kOrderAvailability = 105;
inline constexpr int kOrderStats = 110;
inline constexpr int kOrderUpgrade = 112;
inline constexpr int kOrderBigWeapon = 114;
inline constexpr int kOrderElite = 116;
inline constexpr int kOrderNavigation = 120;
inline constexpr int kOrderManager = 130;

}  // namespace vastyn::workshop
