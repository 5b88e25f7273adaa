#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

struct SceneSet;

// The results (build index 1): the main camera, MainCanvas with its fader,
// drifting backdrop, panels, rows and buttons, and `EndGame` with the results
// controller, its sounds, its counting loop and the doubling offer.
class ResultsScene {
public:
    static void build(eng::Engine& engine, SceneSet& set);
};

}  // namespace vastyn
