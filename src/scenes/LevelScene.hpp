#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

struct SceneSet;

// The level scene `_Scene_Game`: `_Game` with the level's controller and the
// house registries, the hero `_Player`, the main camera, `STATIC`, `DYNAMIC`
// and the canvases of the HUD, the pause panel and the fader.
class LevelScene {
public:
    static void build(eng::Engine& engine, SceneSet& set);
};

}  // namespace vastyn
