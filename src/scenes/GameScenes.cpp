/*
 * Prepares everything the three scenes share and registers their builders with the engine. The
 * content loaders run first and put their complaints in one list; if it is not empty, registration
 * stops with a single exception before the assets and the persistent templates are made. After
 * that the loaded values are turned into templates, and the set holding it all is captured by the
 * scene builders. The remaining functions work on a menu that is already open: they find its
 * objects by path, and starting a level means leaving a request on the menu's camera.
 */
#include "scenes/GameScenes.hpp"

#include <memory>
#include <string>

#include "core/SaveFlush.hpp"
#include "core/VastynLevel.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/MenuPaths.hpp"
#include "pickups/PickupsBuilder.hpp"
#include "platform/core/Core.hpp"
#include "scenes/CommandLineLevelStart.hpp"
#include "scenes/ContentError.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/MenuScene.hpp"
#include "scenes/ResultsScene.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/SceneTemplates.hpp"
#include "weapons/WeaponsBuilder.hpp"
#include "zombies/StartBoss.hpp"
#include "zombies/ZombieBuilder.hpp"

namespace vastyn {

void registerGameScenes(eng::Engine& engine, const GameOptions& options) {
    auto set = std::make_shared<SceneSet>();
    set->content = SceneContent::load(options.contentDir);
    std::vector<std::string> errors;
    set->houseTuning = HouseTuning::load(options.contentDir / "tuning.json", "tuning.json", errors);
    if (errors.empty())  // an unreadable file is said once
        set->shooting =
            ShootingTuning::load(options.contentDir / "tuning.json", "tuning.json", errors);
    set->heroTuning = HeroTuning::load(options.contentDir / "hero.json", "hero.json", errors);
    // Weapons come before the workshop, which is loaded against them.
    set->weapons =
        WeaponsContent::load(options.contentDir / "weapons.json", "weapons.json", errors);
    set->workshop = WorkshopContent::load(options.contentDir / "weapons.json", "weapons.json",
                                          set->weapons, errors);
    set->zombies =
        ZombiesContent::load(options.contentDir / "zombies.json", "zombies.json", errors);
    set->pools = PoolsTuning::load(options.contentDir / "tuning.json", "tuning.json", errors);
    set->pickups = PickupsTuning::load(options.contentDir / "tuning.json", "tuning.json", errors);
    // Waves need the level list and the zombies, and the layouts below need the waves and the
    // house tuning, so this order has to stay.
    set->waves =
        SceneTemplates::waves(options.contentDir, set->content.levels, set->zombies, errors);
    set->layouts = SceneTemplates::layouts(engine, options.contentDir, set->content.levels,
                                           set->houseTuning, set->waves, set->zombies, errors);
    // Thrown only after all loaders have run, so one start shows the faults of several files
    // together. No scene has been registered at this point.
    if (!errors.empty()) throw ContentError(std::move(errors));
    // The steps below draw on these assets for the tutorial picture, the boss bar and the pickups,
    // so they must exist first.
    set->assets = std::make_unique<SceneAssets>(engine);
    set->prefData = &SceneTemplates::data(engine, defaultWeaponTemplates(engine, set->weapons));
    set->prefSounds = &SceneTemplates::sounds(engine);
    set->prefLoadScreen = &SceneTemplates::loadScreen(engine);
    set->prefTutorialImage =
        &SceneTemplates::tutorialImage(engine, set->content.level.tutorial.picture, *set->assets);
    eng::GameObject& bossBar =
        SceneTemplates::bossHealthBarr(engine, set->content.level.bossHealthBarr, *set->assets);
    // All levels with a StartBoss share the one bar template. Layouts without a level object, or
    // whose level has no StartBoss, are passed over.
    for (const LoadLevelsData::LevelData& layout : set->layouts)
        if (auto* boss =
                layout.prefLevelData ? layout.prefLevelData->getComponent<StartBoss>() : nullptr)
            boss->prefUiBossHealthBarr = &bossBar;
    // A static value rather than part of the set: it applies to the whole process, and a later
    // registration would overwrite it.
    VastynLevel::experiencePerLevel = set->content.heroLevel.experiencePerLevel;
    const ZombieArt zombieArt = ZombieArt::fromServices(engine);
    for (const ZombiesContent::Zombie& z : set->zombies.zombies)
        ZombieBuilder::buildTemplate(engine, z, set->houseTuning, zombieArt);
    // Resolved once here and reused for every level in the loop below.
    const PickupsArt pickupsArt{set->assets->sprite(set->pickups.smallMedKit.sprite),
                                set->assets->clip(set->pickups.ammoBox.clip)};
    // Layout i belongs to wave entry i, and the loop ends with the shorter list: three layouts and
    // two wave entries handle indexes 0 and 1. Levels without an object get no drops.
    for (size_t i = 0; i < set->layouts.size() && i < set->waves.size(); ++i)
        if (eng::GameObject* level = set->layouts[i].prefLevelData.get())
            PickupsBuilder::addDrops(engine, *level, set->waves[i], set->pickups, set->houseTuning,
                                     pickupsArt);

    SaveFlush::install(engine);
    // Each builder captures the shared pointer by value, which keeps the set alive after this
    // function returns. A reference to the local would dangle by the time a scene is built.
    engine.registerScene(kMenuScene, "Menu", [set](eng::Engine& e) { MenuScene::build(e, *set); });
    engine.registerScene(kResultsScene, "Results",
                         [set](eng::Engine& e) { ResultsScene::build(e, *set); });
    engine.registerScene(kLevelScene, kLevelSceneName,
                         [set](eng::Engine& e) { LevelScene::build(e, *set); });
}

// Starts nothing itself: it checks the request and attaches a component carrying it to the menu's
// camera. On failure nothing is attached; on success `error` is left as it was.
bool startLevel(eng::Engine& engine, int level, std::string& error, bool tutorial) {
    auto* selection = engine.componentAt<LevelSelection>(menu::kMainMenu);
    eng::GameObject* camera = engine.find(menu::kMainCamera);
    if (!selection || !camera) {
        error = "level " + std::to_string(level) + " cannot start: the menu is not open";
        return false;
    }
    const int count = selection->levelCount();
    // With five levels, 0 to 4 pass and 5 is refused.
    if (level < 0 || level >= count) {
        error = "there is no level " + std::to_string(level) + "; levels run from 0 to " +
                std::to_string(count - 1);
        return false;
    }
    auto& start = camera->addComponent<CommandLineLevelStart>();
    start.level = level;
    start.tutorial = tutorial;
    return true;
}

int menuLevelCount(eng::Engine& engine) {
    auto* selection = engine.componentAt<LevelSelection>(menu::kMainMenu);
    return selection ? selection->levelCount() : 0;
}

}  // namespace vastyn
