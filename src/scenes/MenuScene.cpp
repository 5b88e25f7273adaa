#include "scenes/MenuScene.hpp"

#include "core/GameLaunch.hpp"
#include "core/LoadScreenController.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/MenuStartLevel.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {

void MenuScene::build(eng::Engine& engine, SceneSet& set) {
    const SceneContent& c = set.content;
    SceneAssets& assets = *set.assets;

    auto& launch = engine.createObject("_Launch").addComponent<GameLaunch>();
    launch.prefData = set.prefData;
    launch.prefSounds = set.prefSounds;
    launch.clipMusicMenu = assets.clip(c.menu.music);

    eng::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<eng::Camera>().setBackgroundColor(c.menu.background);
    auto& start = camera.addComponent<MenuStartLevel>();
    start.levels = c.levels.levels;
    for (const LevelList::Level& level : c.levels.levels)
        start.musics.push_back(assets.clip(level.music));
    start.clipStartLevel = assets.clip(c.menu.startSound);

    eng::GameObject& canvas = UiLayout::build(engine, c.menu.canvas, nullptr, assets);
    canvas.addComponent<LoadScreenController>().prefLoadScreen = set.prefLoadScreen;
}

}  // namespace vastyn
