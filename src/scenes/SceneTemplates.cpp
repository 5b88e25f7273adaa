/*
 * Builds the objects and per-level data that scenes later copy from or look up by level. The small
 * templates are put together by hand or from a parsed UiElement tree through UiLayout::build. The
 * level data comes in two steps: waves reads one entry per level, and layouts then takes that
 * list, loads each house and adds the waves to it. Both lists run parallel to levels.levels, so a
 * level's index is the only link between them. Content problems are appended to errors while the
 * loops go on.
 */
#include "scenes/SceneTemplates.hpp"

#include "core/Data.hpp"
#include "core/DataEndGame.hpp"
#include "core/SoundsController.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/UiLayout.hpp"
#include "zombies/BossDoorCheck.hpp"
#include "zombies/UIBossHealthBarrController.hpp"
#include "zombies/ZombieBuilder.hpp"

namespace vastyn {

// The weapon list is taken by value and moved into the Data component, so a caller that passes a
// temporary makes no copy of it.
eng::GameObject& SceneTemplates::data(eng::Engine& engine,
                                      std::vector<eng::Ref<eng::GameObject>> prefabsWeapons) {
    eng::GameObject& t = engine.createTemplate("Data");
    t.addComponent<Data>().prefabsWeapons = std::move(prefabsWeapons);
    t.addComponent<DataEndGame>();
    return t;
}

// The two players are children with fixed names, and they exist before SoundsController is added.
// Only "Music" loops; "General" plays a clip once.
eng::GameObject& SceneTemplates::sounds(eng::Engine& engine) {
    eng::GameObject& t = engine.createTemplate("Sounds");
    t.createChild("General").addComponent<eng::AudioPlayer>();
    t.createChild("Music").addComponent<eng::AudioPlayer>().setLoop(true);
    t.addComponent<SoundsController>();
    return t;
}

// Anchors at opposite corners with a zero size delta make the rectangle match its parent at any
// resolution. The colour is opaque black from the start.
eng::GameObject& SceneTemplates::loadScreen(eng::Engine& engine) {
    eng::GameObject& t = engine.createTemplate("LoadScreen");
    eng::RectTransform& r = eng::RectTransform::of(t);
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    t.addComponent<eng::Image>().setColor({0, 0, 0, 1});
    return t;
}

// The picture is built as a child of the template, and that child is what the caller gets, not the
// "TutorialImage" object around it. A copy therefore starts inactive and has to be switched on.
eng::GameObject& SceneTemplates::tutorialImage(eng::Engine& engine, const UiElement& picture,
                                               SceneAssets& assets) {
    eng::GameObject& t = engine.createTemplate("TutorialImage");
    eng::GameObject& image = UiLayout::build(engine, picture, &t, assets);
    // The slides give it its sprite and caption; until then it shows nothing.
    image.setActive(false);
    return image;
}

// Returns the bar built under the template, with the controller on that same object. "Bar" and
// "Field" are looked up by name among its children, so renaming them in the layout leaves the
// matching controller field unset without an error here.
eng::GameObject& SceneTemplates::bossHealthBarr(eng::Engine& engine, const UiElement& bar,
                                                SceneAssets& assets) {
    eng::GameObject& t = engine.createTemplate("BossHealthBarr");
    eng::GameObject& root = UiLayout::build(engine, bar, &t, assets);
    auto& controller = root.addComponent<UIBossHealthBarrController>();
    if (eng::GameObject* fill = root.findChild("Bar"))
        controller.imageHealthBarr = fill->getComponent<eng::Image>();
    if (eng::GameObject* frame = root.findChild("Field"))
        controller.imageField = frame->getComponent<eng::Image>();
    return root;
}

// A level that names no waves file still gets a default entry. Skipping it would shift all later
// levels: with files for levels 0 and 2 only, level 2 must stay at index 2.
std::vector<WavesContent> SceneTemplates::waves(const std::filesystem::path& contentDir,
                                                const LevelList& levels,
                                                const ZombiesContent& zombies,
                                                std::vector<std::string>& errors) {
    std::vector<WavesContent> out;
    for (const LevelList::Level& level : levels.levels)
        out.push_back(level.waves.empty() ? WavesContent{}
                                          : WavesContent::load(contentDir / level.waves,
                                                               level.waves, &zombies, errors));
    return out;
}

std::vector<LoadLevelsData::LevelData> SceneTemplates::layouts(
    eng::Engine& engine, const std::filesystem::path& contentDir, const LevelList& levels,
    const HouseTuning& tuning, const std::vector<WavesContent>& waves,
    const ZombiesContent& zombies, std::vector<std::string>& errors) {
    // The layer setup comes from the house tuning and is applied once, before the first house is
    // built.
    tuning.applyLayers(eng::PhysicsWorld::install(engine));
    const ZombieArt art = ZombieArt::fromServices(engine);
    std::vector<LoadLevelsData::LevelData> out;
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const LevelList::Level& level = levels.levels[i];
        LoadLevelsData::LevelData entry;
        // The joined path opens the map, while the relative one is passed along as its name. A map
        // that gives no layout leaves the entry at its defaults.
        if (auto layout = HouseLayoutBuilder::load(engine, contentDir / level.house, level.house,
                                                   tuning, errors)) {
            entry.prefLevelData = layout->prefLevelData;
            entry.positionVastyn = layout->positionVastyn;
            // A waves list shorter than the level list is accepted: the levels past its end keep
            // their house but get no waves.
            if (i < waves.size()) {
                ZombieBuilder::addWaves(engine, *layout->prefLevelData, waves[i], zombies, tuning,
                                        art);
                // The boss's door is checked against the map it is in.
                if (waves[i].boss)
                    checkBossDoor(
                        waves[i], level.waves, zombies,
                        HouseMapLoader::load(contentDir / level.house, level.house, errors),
                        level.house, errors);
            }
        }
        // Pushed even when the house failed to load, so that indexes keep matching level numbers.
        out.push_back(entry);
    }
    return out;
}

}  // namespace vastyn
