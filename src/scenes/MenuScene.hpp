#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

struct SceneSet;

// The menu (build index 0): the launch step, the main camera and Main_Canvas
// with its fader.
class MenuScene {
public:
    static void build(eng::Engine& engine, SceneSet& set);
};

}  // namespace vastyn
