#include "scenes/ResultsScene.hpp"

#include "core/LoadScreenController.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/ResultsSummary.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {

void ResultsScene::build(eng::Engine& engine, SceneSet& set) {
    const SceneContent& c = set.content;
    eng::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<eng::Camera>().setBackgroundColor(c.results.background);

    eng::GameObject& canvas = UiLayout::build(engine, c.results.canvas, nullptr, *set.assets);
    canvas.addComponent<LoadScreenController>().prefLoadScreen = set.prefLoadScreen;
    engine.createObject("_Results").addComponent<ResultsSummary>();
}

}  // namespace vastyn
