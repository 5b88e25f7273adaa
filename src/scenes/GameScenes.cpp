#include "scenes/GameScenes.hpp"

#include <memory>
#include <string>

#include "core/SaveFlush.hpp"
#include "platform/core/Core.hpp"
#include "scenes/ContentError.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/MenuScene.hpp"
#include "scenes/MenuStartLevel.hpp"
#include "scenes/ResultsScene.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/SceneTemplates.hpp"

namespace vastyn {

void registerGameScenes(eng::Engine& engine, const GameOptions& options) {
    auto set = std::make_shared<SceneSet>();
    set->content = SceneContent::load(options.contentDir);
    std::vector<std::string> errors;
    set->houseTuning = HouseTuning::load(options.contentDir / "tuning.json", "tuning.json", errors);
    // The hero's tuning file is optional until the hero's content lands; its defaults stand in.
    if (std::filesystem::exists(options.contentDir / "hero.json"))
        set->heroTuning = HeroTuning::load(options.contentDir / "hero.json", "hero.json", errors);
    set->layouts = SceneTemplates::layouts(engine, options.contentDir, set->content.levels,
                                           set->houseTuning, errors);
    if (!errors.empty()) throw ContentError(std::move(errors));
    set->assets = std::make_unique<SceneAssets>(engine);
    set->prefData = &SceneTemplates::data(engine);
    set->prefSounds = &SceneTemplates::sounds(engine);
    set->prefLoadScreen = &SceneTemplates::loadScreen(engine);

    SaveFlush::install(engine);
    engine.registerScene(kMenuScene, "Menu", [set](eng::Engine& e) { MenuScene::build(e, *set); });
    engine.registerScene(kResultsScene, "Results",
                         [set](eng::Engine& e) { ResultsScene::build(e, *set); });
    engine.registerScene(kLevelScene, kLevelSceneName,
                         [set](eng::Engine& e) { LevelScene::build(e, *set); });
}

bool startLevel(eng::Engine& engine, int level) {
    auto* start = engine.findComponent<MenuStartLevel>();
    if (!start) {
        eng::Log::line("Level " + std::to_string(level) + " cannot start: the menu is not open");
        return false;
    }
    return start->StartWhenShown(level);
}

}  // namespace vastyn
