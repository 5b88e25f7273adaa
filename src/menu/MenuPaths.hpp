#pragma once

namespace vastyn::menu {

// Where the menu's components find each other.
inline constexpr const char* kGeneral = "_General";
inline constexpr const char* kMainCanvas = "Main_Canvas";
inline constexpr const char* kMainMenu = "Main_Canvas/MainMenu";
inline constexpr const char* kPlayLevelButton = "Main_Canvas/MainMenu/PlayLevel";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kSounds = "Sounds";
inline constexpr const char* kData = "Data";
// The level scene, loaded by its name.
inline constexpr const char* kLevelSceneName = "_Scene_Game";

}  // namespace vastyn::menu
