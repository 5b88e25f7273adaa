#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

struct SceneSet;

// The menu (build index 0): the launch step, `_General` with the interface
// sounds and the level list, the main camera with the bank and the play
// button's hand-over, and Main_Canvas with its pages, navigation row,
// settings panel, information panel, fader and keyboard focus.
class MenuScene {
public:
    static void build(eng::Engine& engine, SceneSet& set);
};

}  // namespace vastyn
