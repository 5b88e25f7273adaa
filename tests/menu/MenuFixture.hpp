#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/GameData.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/MainNavigation.hpp"
#include "menu/MenuSettingController.hpp"
#include "menu/PlayLevel.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameFixture.hpp"

namespace vtest {

// The whole game on the real content with the English texts, the menu built
// and not yet at its first frame; every write of a save file is counted.
class MenuTest : public GameTest {
protected:
    void SetUp() override {
        auto strings = std::make_shared<eng::Localization>();
        strings->loadDirectory(std::filesystem::path(VASTYN_CONTENT_DIR) / "strings");
        e().setService(strings);
        GameTest::SetUp();
        countWrites();
    }

    // Every write of a save file from now on, by file name.
    void countWrites() {
        vastyn::GameData::storage().setQueueHook(
            [this](std::string_view name) { ++writes[std::string(name)]; });
    }

    vastyn::LevelSelection& selection() {
        return *at("Main_Canvas/MainMenu").getComponent<vastyn::LevelSelection>();
    }
    vastyn::MainNavigation& navigation() {
        return *at("Main_Canvas/Navigation").getComponent<vastyn::MainNavigation>();
    }
    vastyn::MenuSettingController& settings() {
        return *at("Main_Canvas").getComponent<vastyn::MenuSettingController>();
    }
    vastyn::PlayLevel& play() { return *at("Main Camera").getComponent<vastyn::PlayLevel>(); }
    std::string text(const std::string& path) { return at(path).getComponent<eng::Text>()->text(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    int plays(const std::string& clip) {
        int n = 0;
        for (const auto& entry : sound().log())
            if (entry.kind == eng::RecordingBackend::Entry::Kind::Play && entry.clip == clip) ++n;
        return n;
    }
    // Runs the menu's opening fade out, after which its buttons take touches.
    void openMenu() { waitForMenu(); }

    std::map<std::string, int> writes;
};

}  // namespace vtest
