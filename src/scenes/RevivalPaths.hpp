/*
 * Holds the object paths, with the "Canvases" root in front, that SceneContent::readLevel checks
 * against the loaded layout.
 */
#pragma once

namespace vastyn::revival {

// Where the revival panel's parts are, in content/scenes/level.json.
inline constexpr const char* kCanvas = "Canvases/CanvasReborn";
inline constexpr const char* kPanel = "Canvases/CanvasReborn/Panel";
inline constexpr const char* kHeader = "Canvases/CanvasReborn/Panel/Header";
inline constexpr const char* kTimer = "Canvases/CanvasReborn/Panel/Timer";
inline constexpr const char* kTimerText = "Canvases/CanvasReborn/Panel/Timer/Value";
// readLevel cuts the leading "Canvases/" off this path for its own lookup, so the prefix has to
// stay.
inline constexpr const char* kTimerBar = "Canvases/CanvasReborn/Panel/Timer/Bar/Fill";
inline constexpr const char* kRevive = "Canvases/CanvasReborn/Panel/Revive";
inline constexpr const char* kSkip = "Canvases/CanvasReborn/Panel/Skip";

}  // namespace vastyn::revival
