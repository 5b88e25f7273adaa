/*
 * Checks the settings panel and the ways out of it. Volumes start in GameData, reach the sliders
 * and the sound sources, and go to the settings file when the panel closes, not while a slider
 * moves. The write counter of the fixture shows when a save is made, and reading the file back
 * shows what it holds. The last tests tell the phone's back key, which quits without saving, from
 * Escape and controller B, which go back one step at a time.
 */
#include <fstream>

#include "MenuFixture.hpp"
#include "core/SaveSerializer.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

class SettingsTest : public MenuTest {
protected:
    // The volumes as the settings file holds them.
    std::pair<float, float> savedVolumes() {
        // Finishes the queued saves first, or the file read below could still be the older one.
        GameData::flushSaves();
        std::ifstream in(stack.data.path() / GameData::kSettingsFile, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto read = vastyn::SaveSerializer::readSaveDataSettings(bytes);
        // Reports a file that cannot be read; the -1 pair returned then keeps the missing record
        // from being dereferenced and matches no real volume.
        EXPECT_TRUE(read.record);
        return read.record ? std::pair{read.record->dataVolumeMusic, read.record->dataVolumeGeneral}
                           : std::pair{-1.0f, -1.0f};
    }
    eng::Slider& musicSlider() {
        return *at("Main_Canvas/SettingsPanel/MusicSlider").getComponent<eng::Slider>();
    }
    // Clears the write counts once the panel is open, so later counts cover only what follows. A
    // failed ASSERT here leaves this helper alone, and the calling test runs on.
    void openSettings() {
        tap("Main_Canvas/MainMenu/Settings");
        ASSERT_TRUE(settings().settingsOpen());
        writes.clear();
    }
};

TEST_F(SettingsTest, TheSlidersShowTheSavedVolumesAndApplyThemAtOnceWritingNothing) {
    // Set before the menu's first frame, as volumes already saved would be.
    GameData::volumeMusic = 0.25f;
    GameData::volumeGeneral = 0.75f;
    openMenu();
    EXPECT_FLOAT_EQ(sounds().audioSourceMusic()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sounds().getVolumeAudioSourceGeneral(), 0.75f);
    openSettings();
    EXPECT_FALSE(shown("Main_Canvas/MainMenu"));
    EXPECT_FLOAT_EQ(musicSlider().value(), 0.25f);
    // A press at the slider's right end: full volume.
    eng::Vec3 c[4];
    eng::RectTransform::of(at("Main_Canvas/SettingsPanel/MusicSlider")).screenCorners(c);
    // One pixel inside the right edge and half way up, so the press lands on the slider. The value
    // may fall just short of 1, hence the checks against 0.95.
    tapAt({c[2].x - 1, (c[0].y + c[2].y) / 2});
    EXPECT_GT(GameData::volumeMusic, 0.95f);
    EXPECT_GT(sounds().audioSourceMusic()->volume(), 0.95f) << "heard at once";
    EXPECT_EQ(writes["MySaveDataSettings.dat"], 0) << "moving a slider writes nothing";

    tap("Main_Canvas/SettingsPanel/Exit");
    EXPECT_FALSE(settings().settingsOpen());
    EXPECT_TRUE(shown("Main_Canvas/MainMenu"));
    EXPECT_EQ(writes["MySaveDataSettings.dat"], 1);
    EXPECT_GT(savedVolumes().first, 0.95f);
    EXPECT_FLOAT_EQ(savedVolumes().second, 0.75f);
}

TEST_F(SettingsTest, APageChangeClosesThePanelAndSavesTheMainPageReturnsOnlyByItsButton) {
    openMenu();
    openSettings();
    musicSlider().step(-0.5f);
    // Read before the page changes, to be compared with what the file holds after the panel has
    // closed.
    const float chosen = musicSlider().value();
    tap("Main_Canvas/Navigation/Workshop");
    EXPECT_FALSE(settings().settingsOpen());
    EXPECT_TRUE(shown("Main_Canvas/Weapons"));
    EXPECT_FALSE(shown("Main_Canvas/MainMenu"));
    EXPECT_EQ(writes["MySaveDataSettings.dat"], 1);
    EXPECT_FLOAT_EQ(savedVolumes().first, chosen) << "the slider's value was kept";
    EXPECT_EQ(plays("ui_click_navigation"), 1);

    tap("Main_Canvas/Navigation/Shop");
    EXPECT_TRUE(shown("Main_Canvas/Shop"));
    EXPECT_FALSE(shown("Main_Canvas/Weapons"));
    EXPECT_FALSE(shown("Main_Canvas/MainMenu"));
    // Pages are numbered: 0 is the main page and 2 the shop.
    EXPECT_EQ(navigation().selectMenu(), 2);
    tap("Main_Canvas/Navigation/Shop");
    // Still 2 after three taps, as the second tap on Shop makes no sound.
    EXPECT_EQ(plays("ui_click_navigation"), 2) << "the shown page's button does nothing";
    tap("Main_Canvas/Navigation/Main");
    EXPECT_TRUE(shown("Main_Canvas/MainMenu"));
    EXPECT_FALSE(settings().settingsOpen()) << "the panel stays closed";
}

TEST_F(SettingsTest, ThePhonesBackKeyQuitsFromAnyPageWritingNothing) {
    openMenu();
    openSettings();
    // Leaves an unsaved change behind, so that the empty write list below means something.
    musicSlider().step(-0.3f);
    stack.input->injectKey(eng::Key::AppBack, true);
    h.frame();
    EXPECT_TRUE(e().quitRequested());
    EXPECT_TRUE(writes.empty()) << "the changed volume is not saved";
}

TEST_F(SettingsTest, EscapeClosesThePanelThenLeavesThePageThenQuits) {
    openMenu();
    openSettings();
    pressKey(eng::Key::Escape);
    EXPECT_FALSE(settings().settingsOpen());
    EXPECT_TRUE(shown("Main_Canvas/MainMenu")) << "as its Exit button does";
    EXPECT_EQ(writes["MySaveDataSettings.dat"], 1);
    EXPECT_FALSE(e().quitRequested());

    tap("Main_Canvas/Navigation/Workshop");
    // The button is held for one frame and released in the next, as a real press would be.
    stack.input->injectGamepadButton(eng::GamepadButton::B, true);
    h.frame();
    stack.input->injectGamepadButton(eng::GamepadButton::B, false);
    h.frame();
    EXPECT_EQ(navigation().selectMenu(), 0) << "controller B: back to the main page";
    EXPECT_FALSE(e().quitRequested());

    // The panel is closed and the main page is showing, so there is nothing left to go back to and
    // Escape quits.
    pressKey(eng::Key::Escape);
    EXPECT_TRUE(e().quitRequested()) << "from the main page with nothing open";
}

}  // namespace
}  // namespace vtest
