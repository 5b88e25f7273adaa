#include "scenes/SceneTemplates.hpp"

#include "core/Data.hpp"
#include "core/DataEndGame.hpp"
#include "core/SoundsController.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {

eng::GameObject& SceneTemplates::data(eng::Engine& engine,
                                      std::vector<eng::Ref<eng::GameObject>> prefabsWeapons) {
    eng::GameObject& t = engine.createTemplate("Data");
    t.addComponent<Data>().prefabsWeapons = std::move(prefabsWeapons);
    t.addComponent<DataEndGame>();
    return t;
}

eng::GameObject& SceneTemplates::sounds(eng::Engine& engine) {
    eng::GameObject& t = engine.createTemplate("Sounds");
    t.createChild("General").addComponent<eng::AudioPlayer>();
    t.createChild("Music").addComponent<eng::AudioPlayer>().setLoop(true);
    t.addComponent<SoundsController>();
    return t;
}

eng::GameObject& SceneTemplates::loadScreen(eng::Engine& engine) {
    eng::GameObject& t = engine.createTemplate("LoadScreen");
    eng::RectTransform& r = eng::RectTransform::of(t);
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    t.addComponent<eng::Image>().setColor({0, 0, 0, 1});
    return t;
}

eng::GameObject& SceneTemplates::tutorialImage(eng::Engine& engine, const UiElement& picture,
                                               SceneAssets& assets) {
    eng::GameObject& t = engine.createTemplate("TutorialImage");
    eng::GameObject& image = UiLayout::build(engine, picture, &t, assets);
    // The slides give it its sprite and caption; until then it shows nothing.
    image.setActive(false);
    return image;
}

std::vector<LoadLevelsData::LevelData> SceneTemplates::layouts(
    eng::Engine& engine, const std::filesystem::path& contentDir, const LevelList& levels,
    const HouseTuning& tuning, std::vector<std::string>& errors) {
    tuning.applyLayers(eng::PhysicsWorld::install(engine));
    std::vector<LoadLevelsData::LevelData> out;
    for (const LevelList::Level& level : levels.levels) {
        LoadLevelsData::LevelData entry;
        if (auto layout = HouseLayoutBuilder::load(engine, contentDir / level.house, level.house,
                                                   tuning, errors)) {
            entry.prefLevelData = layout->prefLevelData;
            entry.positionVastyn = layout->positionVastyn;
        }
        out.push_back(entry);
    }
    return out;
}

}  // namespace vastyn
