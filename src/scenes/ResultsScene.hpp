#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

struct SceneSet;

// The results (build index 1): MainCanvas with its fader and the summary of
// the last run.
class ResultsScene {
public:
    static void build(eng::Engine& engine, SceneSet& set);
};

}  // namespace vastyn
