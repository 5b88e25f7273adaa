#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

class IHudWeapons;
class SceneAssets;
struct SceneContent;

// Puts the level's indicators on the canvases laid out from
// content/scenes/level.json: the health and energy bars, the kill, headshot
// and experience counters, the timer, the wave counter, the ammunition
// panel over the hero (showing `weapons`) and the weapon bar, with the
// values of tuning.json's "hud". What the layout lacks is left out; the
// content check names it.
void buildLevelHud(eng::Engine& engine, const SceneContent& content, SceneAssets& assets,
                   IHudWeapons& weapons);

}  // namespace vastyn
