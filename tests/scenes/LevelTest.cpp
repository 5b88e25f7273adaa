#include <chrono>
#include <fstream>
#include <thread>

#include "GameFixture.hpp"
#include "core/GameSettingsController.hpp"
#include "core/ReloadScene.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseTuning.hpp"
#include "house/LevelList.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/StartPlayerPlatform.hpp"
#include "hud/InterfaceController.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "scenes/HeroStartPlatform.hpp"

namespace vtest {
namespace {

using vastyn::kLevelScene;
using vastyn::kMenuScene;
using vastyn::kResultsScene;

// The settings file, once the save writer has caught up.
std::filesystem::path settingsFile(Stack& s) {
    vastyn::GameData::flushSaves();
    return s.data.path() / vastyn::GameData::kSettingsFile;
}

TEST_F(GameTest, EveryLevelHasItsLayoutAndHeroInPlaceBeforeAnyFirstFrame) {
    std::vector<std::string> errors;
    auto levels = vastyn::LevelList::load(VASTYN_CONTENT_DIR, errors);
    auto tuning = vastyn::HouseTuning::load(
        std::filesystem::path(VASTYN_CONTENT_DIR) / "tuning.json", "tuning.json", errors);
    ASSERT_TRUE(errors.empty());
    for (size_t n = 0; n < levels.levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto layout = vastyn::HouseLayoutBuilder::load(
            e(), std::filesystem::path(VASTYN_CONTENT_DIR) / levels.levels[n].house,
            levels.levels[n].house, tuning, errors);
        ASSERT_TRUE(layout);
        end().numberLevel = static_cast<int>(n);
        const uint64_t framesBefore = e().time().frameCount();
        h->loadSceneNow(kLevelScene);
        ASSERT_EQ(e().time().frameCount(), framesBefore);
        eng::GameObject* level = e().find("LevelData");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->getComponent<vastyn::StartPlayerPlatform>(), nullptr);
        EXPECT_EQ(e().find("_Player")->transform().position(), layout->positionVastyn);
        EXPECT_GT(e().find("_Game")->getComponent<vastyn::ManagerPlatforms>()->count(), 0u)
            << "floors numbered";

        // Before the first frame the hero learns his floor: the storey the map starts him on.
        auto map = vastyn::HouseMapLoader::load(
            std::filesystem::path(VASTYN_CONTENT_DIR) / levels.levels[n].house,
            levels.levels[n].house, errors);
        ASSERT_FALSE(map.heroStarts.empty());
        h.frame();
        EXPECT_EQ(e().find("_Player")->getComponent<vastyn::PlayerInfo>()->currentPlatform,
                  map.heroStarts.front().storey);
    }
}

// The other level components look for the layout GameManager copies when it is
// created, so it is created first: by its execution order, not by where the
// scene's builder happens to add it. Only the canvases come earlier (they lay
// out before anything looks at a rect), and the start-floor setter, which has
// nothing to do when created and only has to start first.
TEST_F(GameTest, GameManagerIsCreatedBeforeEveryOtherLevelComponent) {
    h->loadSceneNow(kLevelScene);
    const vastyn::GameManager& manager = game();
    size_t checked = 0;
    for (eng::Component* c : e().findComponents<eng::Component>()) {
        if (c == &manager || c->gameObject().scene() != &e().activeScene()) continue;
        if (dynamic_cast<eng::Canvas*>(c) || dynamic_cast<vastyn::HeroStartPlatform*>(c)) continue;
        EXPECT_LT(manager.executionOrder(), c->executionOrder()) << c->gameObject().path();
        ++checked;
    }
    EXPECT_GT(checked, 50u) << "the whole level was looked at";
}

TEST_F(GameTest, TheRunStartsFourAndAHalfSecondsAfterTheFirstFrameWithTheLevelMusic) {
    data().tutorial = false;
    data().clipMusic = std::make_shared<eng::AudioClip>("music_level_b", 0.0);
    h->loadSceneNow(kLevelScene);
    auto raisedAt = std::make_shared<std::vector<double>>();
    game().eventStartGame.subscribe([this, raisedAt] { raisedAt->push_back(e().time().time()); });
    h.frame();
    const double first = e().time().time();
    h.seconds(6);
    ASSERT_EQ(raisedAt->size(), 1u);
    EXPECT_NEAR(raisedAt->front() - first, 4.5, h.frameDelta() + 1e-6);
    EXPECT_EQ(sounds().audioSourceMusic()->clip()->name(), "music_level_b");
    EXPECT_TRUE(sounds().audioSourceMusic()->isPlaying());
}

TEST_F(GameTest, PauseAndResumeByFingerAndByTheBackKeyWriteTheSettings) {
    enterLevel();
    startRun();
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "finger");
        std::filesystem::remove(settingsFile(stack));
        if (byKey)
            pressKey(eng::Key::Escape);
        else
            tap("Canvases/CanvasPanel/Pause");
        EXPECT_EQ(e().time().timeScale(), 0.0f);
        EXPECT_TRUE(at("Canvases/CanvasPause").activeSelf());
        EXPECT_FALSE(at("Canvases/CanvasPanel/Pause").activeSelf());
        EXPECT_FALSE(std::filesystem::exists(settingsFile(stack)));

        if (byKey)
            pressKey(eng::Key::Escape);
        else
            tap("Canvases/CanvasPause/Play");
        EXPECT_EQ(e().time().timeScale(), 1.0f);
        EXPECT_FALSE(at("Canvases/CanvasPause").activeSelf());
        EXPECT_TRUE(at("Canvases/CanvasPanel/Pause").activeSelf());
        EXPECT_TRUE(std::filesystem::exists(settingsFile(stack)))
            << "written though no slider moved";
    }
}

TEST_F(GameTest, ThePausePanelWorksWithKeysAndAControllerAndBResumesOnce) {
    enterLevel();
    startRun();
    EXPECT_EQ(stack.focus->focused(), nullptr) << "while running the arrows are the hero's";
    auto button = [&](eng::GamepadButton b) {
        stack.input->injectGamepadButton(b, true);
        h.frame();
        stack.input->injectGamepadButton(b, false);
        h.frame();
    };
    int resumes = 0;
    at("Canvases/CanvasPause/Play").getComponent<eng::Button>()->onClick.subscribe([&] {
        ++resumes;
    });
    button(eng::GamepadButton::Start);
    ASSERT_EQ(e().time().timeScale(), 0.0f);
    h.frame();
    ASSERT_NE(stack.focus->focused(), nullptr);
    EXPECT_EQ(stack.focus->focused()->path(), "Canvases/CanvasPause/Play");
    std::filesystem::remove(settingsFile(stack));
    button(eng::GamepadButton::B);
    EXPECT_EQ(e().time().timeScale(), 1.0f) << "B closes the panel: the run goes on";
    EXPECT_TRUE(std::filesystem::exists(settingsFile(stack)));

    // Escape resumes once, whichever of its two ways gets there first.
    button(eng::GamepadButton::Start);
    pressKey(eng::Key::Escape);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_EQ(resumes, 0) << "the panel closed before Escape's press of Play came up";

    // Enter on the focused Play resumes as a tap would.
    button(eng::GamepadButton::Start);
    h.frame();
    EXPECT_FALSE(stack.focus->visible()) << "the level was started with a finger";
    pressKey(eng::Key::Return);
    EXPECT_TRUE(stack.focus->visible());
    EXPECT_EQ(resumes, 0) << "the first key only shows where the focus is";
    pressKey(eng::Key::Return);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
}

TEST_F(GameTest, RestartKeepsTheHandOverAndLeavingGoesToTheMenuUnfrozen) {
    enterLevel();
    startRun();
    const vastyn::DataEndGame before = end();
    eng::GameObject* oldGame = e().find("_Game");
    tap("Canvases/CanvasPanel/Pause");
    std::filesystem::remove(settingsFile(stack));
    tap("Canvases/CanvasPause/Restart");
    EXPECT_EQ(scene(), kLevelScene);
    EXPECT_NE(e().find("_Game"), oldGame) << "the level is built anew";
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_TRUE(std::filesystem::exists(settingsFile(stack)));
    EXPECT_EQ(end().numberLevel, before.numberLevel);
    EXPECT_EQ(end().goalHeadshots, before.goalHeadshots);
    EXPECT_EQ(end().goalTime, before.goalTime);
    EXPECT_EQ(end().rewardCoins, before.rewardCoins);
    EXPECT_EQ(end().rewardDetails, before.rewardDetails);
    EXPECT_EQ(end().experiance, before.experiance);

    startRun();
    tap("Canvases/CanvasPanel/Pause");
    tap("Canvases/CanvasPause/MainMenu");
    EXPECT_EQ(scene(), kMenuScene);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    h.seconds(1.05);
    EXPECT_FALSE(at("Main_Canvas/LoadScreen").activeSelf()) << "the menu fades in";
}

TEST_F(GameTest, ADefeatWhileFrozenReachesTheResultsThreeRealSecondsAndOneLater) {
    enterLevel();
    startRun();
    end().victory = true;
    h.setTimeScale(0);  // as the hero's death does
    game().Defeat();
    EXPECT_FALSE(end().victory);
    h.seconds(2.95);
    EXPECT_EQ(e().time().timeScale(), 0.0f);
    EXPECT_EQ(scene(), kLevelScene);
    h.seconds(0.1);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_TRUE(at("Canvases/CanvasScreenLoading/LoadScreen").activeSelf()) << "fading in";
    h.seconds(0.9);
    EXPECT_EQ(scene(), kLevelScene);
    ASSERT_TRUE(h.runUntil([&] { return scene() == kResultsScene; }, 10));
    h.seconds(1.6);
    EXPECT_TRUE(at("MainCanvas/DefeatPanel").activeSelf());
    EXPECT_FALSE(at("MainCanvas/VictoryPanel").activeSelf());
}

// Mended: a late end of a run (the revival's own timer, a second death) or a
// revival after the end changed a decided run and loaded the results twice.
TEST_F(GameTest, TheFirstEndOfARunStands) {
    for (bool wonFirst : {true, false}) {
        SCOPED_TRACE(wonFirst ? "victory, then defeat" : "defeat, then victory");
        h->loadSceneNow(kLevelScene);
        h.seconds(5);
        auto reborn = std::make_shared<int>(0);
        game().eventReborn.subscribe([reborn] { ++*reborn; });
        h.setTimeScale(0);
        if (wonFirst)
            game().Victary();
        else
            game().Defeat();
        h.seconds(1);
        if (wonFirst)
            game().Defeat();
        else
            game().Victary();
        game().Reborn();
        EXPECT_EQ(*reborn, 0);
        EXPECT_EQ(e().time().timeScale(), 0.0f) << "a revival after the end does not unfreeze";
        EXPECT_EQ(end().victory, wonFirst);
        ASSERT_TRUE(h.runUntil([&] { return scene() == kResultsScene; }, 400));
        eng::GameObject* results = e().find("EndGame");
        h.seconds(5);
        EXPECT_EQ(e().find("EndGame"), results) << "the results load once";
        EXPECT_EQ(at("MainCanvas/VictoryPanel").activeSelf(), wonFirst);
    }
}

// Mended: pausing while the hero's death or the boss's entrance froze the game
// and resuming would restart the game under the revival panel.
TEST_F(GameTest, PausingAFrozenGameDoesNothing) {
    enterLevel();
    startRun();
    h.setTimeScale(0);
    tap("Canvases/CanvasPanel/Pause");
    pressKey(eng::Key::Escape);
    EXPECT_FALSE(at("Canvases/CanvasPause").activeSelf());
    EXPECT_TRUE(at("Canvases/CanvasPanel/Pause").activeSelf());
    EXPECT_EQ(e().time().timeScale(), 0.0f);
}

// Mended: the input lock is static and a scripted move cut short by leaving a
// level left every later level ignoring input.
TEST_F(GameTest, EnteringALevelLiftsTheInputLock) {
    vastyn::InterfaceController::clickAvailable = false;
    h->loadSceneNow(kLevelScene);
    EXPECT_TRUE(vastyn::InterfaceController::clickAvailable);
}

// Mended: going to the menu through ReloadScene from a paused level left the
// time scale at 0, so the menu's fade never ended.
TEST_F(GameTest, ReloadSceneUnfreezesTheMenu) {
    enterLevel();
    startRun();
    tap("Canvases/CanvasPanel/Pause");
    ASSERT_EQ(e().time().timeScale(), 0.0f);
    at("Canvases/CanvasPause").addComponent<vastyn::ReloadScene>().StartReloadScene();
    h.frame();
    EXPECT_EQ(scene(), kMenuScene);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    h.seconds(1.05);
    EXPECT_FALSE(at("Main_Canvas/LoadScreen").activeSelf());
}

TEST_F(GameTest, TheVolumePanelShowsTheSavedVolumesAndItsControlsFollowEachOther) {
    vastyn::GameData::volumeMusic = 0;
    vastyn::GameData::volumeGeneral = 0.6f;
    enterLevel();
    startRun();
    tap("Canvases/CanvasPanel/Pause");
    h.frame();  // the panel sets itself up before its first frame
    auto& musicSlider = *at("Canvases/CanvasPause/Volume/MusicSlider").getComponent<eng::Slider>();
    auto& generalSlider =
        *at("Canvases/CanvasPause/Volume/GeneralSlider").getComponent<eng::Slider>();
    auto& musicToggle = *at("Canvases/CanvasPause/Volume/MusicToggle").getComponent<eng::Toggle>();
    auto& generalToggle =
        *at("Canvases/CanvasPause/Volume/GeneralToggle").getComponent<eng::Toggle>();
    EXPECT_EQ(musicSlider.value(), 0.0f);
    EXPECT_FALSE(musicToggle.isOn());
    EXPECT_EQ(generalSlider.value(), 0.6f);
    EXPECT_TRUE(generalToggle.isOn());

    // Switching the music on sets it to full.
    tap("Canvases/CanvasPause/Volume/MusicToggle");
    EXPECT_TRUE(musicToggle.isOn());
    EXPECT_EQ(musicSlider.value(), 1.0f);
    EXPECT_EQ(vastyn::GameData::volumeMusic, 1.0f);
    EXPECT_EQ(sounds().audioSourceMusic()->volume(), 1.0f);

    // Dragging a slider to 0 clears its check mark; switching it off silences it.
    eng::Vec3 c[4];
    eng::RectTransform::of(at("Canvases/CanvasPause/Volume/MusicSlider")).screenCorners(c);
    const float y = (c[0].y + c[2].y) / 2;
    stack.input->injectPointer(0, eng::PointerEvent::Phase::Down, {c[0].x + 20, y});
    h.frame();
    stack.input->injectPointer(0, eng::PointerEvent::Phase::Move, {c[0].x - 40, y});
    h.frame();
    stack.input->injectPointer(0, eng::PointerEvent::Phase::Up, {c[0].x - 40, y});
    h.frame();
    EXPECT_EQ(musicSlider.value(), 0.0f);
    EXPECT_FALSE(musicToggle.isOn());
    EXPECT_EQ(vastyn::GameData::volumeMusic, 0.0f);
    EXPECT_EQ(sounds().audioSourceMusic()->volume(), 0.0f);

    tap("Canvases/CanvasPause/Volume/GeneralToggle");
    EXPECT_FALSE(generalToggle.isOn());
    EXPECT_EQ(generalSlider.value(), 0.0f);
    EXPECT_EQ(vastyn::GameData::volumeGeneral, 0.0f);
    EXPECT_EQ(sounds().getVolumeAudioSourceGeneral(), 0.0f);
}

}  // namespace
}  // namespace vtest

namespace vtest {
namespace {

// A save still being written when the scene changes is on disk once the new
// scene is up: the change waits for the writer.
TEST_F(GameTest, AChangeOfSceneLeavesTheSavesOnDisk) {
    enterLevel();
    startRun();
    const auto file = settingsFile(stack);
    std::filesystem::remove(file);
    vastyn::GameData::storage().setWriteHook([](eng::Storage::WriteStage, const auto&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    tap("Canvases/CanvasPanel/Pause");
    tap("Canvases/CanvasPause/MainMenu");
    ASSERT_EQ(scene(), kMenuScene);
    EXPECT_TRUE(std::filesystem::exists(file));
    vastyn::GameData::storage().setWriteHook(nullptr);
}

}  // namespace
}  // namespace vtest
