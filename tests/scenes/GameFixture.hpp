#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Data.hpp"
#include "core/DataEndGame.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/LoadScreenController.hpp"
#include "core/SoundsController.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/RecordingBackend.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/GameScenes.hpp"
#include "support/Harness.hpp"

namespace vtest {

// A fresh directory under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vastyn-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The engine layer a scene needs, headless and without drawing: the render
// world (for the screen), input, recording audio and the UI. Saved files go
// to a temporary directory.
class Stack {
public:
    explicit Stack(Harness& h) {
        vastyn::GameData::resetState();
        vastyn::GameData::useDataDirectory(data.path());
        eng::Engine& e = h.engine();
        e.setService(std::make_shared<eng::RenderWorld>());
        input = &e.setService(std::make_shared<eng::Input>(e, false));
        // An empty asset folder: every clip is a silent stand-in of its name.
        audio = &e.setService(std::make_shared<eng::AudioSystem>(e, assets.path(), false));
        ui = &e.setService(std::make_shared<eng::UiSystem>(e));
        focus = &e.setService(std::make_shared<eng::FocusNavigator>(e));
        e.addSystem(input);
        e.addSystem(audio);
        e.addSystem(ui);
        e.addSystem(focus);
    }
    ~Stack() { vastyn::GameData::resetState(); }

    TempDir data, assets;
    eng::Input* input = nullptr;
    eng::AudioSystem* audio = nullptr;
    eng::UiSystem* ui = nullptr;
    eng::FocusNavigator* focus = nullptr;
};

// The whole game's scenes from the real content, the menu open.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        vastyn::registerGameScenes(h.engine(), {VASTYN_CONTENT_DIR});
        h->loadSceneNow(vastyn::kMenuScene);
    }

    eng::Engine& e() { return h.engine(); }
    eng::RecordingBackend& sound() { return *stack.audio->recording(); }
    int scene() { return h.engine().activeScene().buildIndex(); }
    vastyn::DataEndGame& end() { return *e().find("Data")->getComponent<vastyn::DataEndGame>(); }
    vastyn::Data& data() { return *e().find("Data")->getComponent<vastyn::Data>(); }
    vastyn::GameManager& game() { return *e().find("_Game")->getComponent<vastyn::GameManager>(); }
    vastyn::SoundsController& sounds() {
        return *e().find("Sounds")->getComponent<vastyn::SoundsController>();
    }
    eng::GameObject& at(const std::string& path) {
        eng::GameObject* o = e().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    eng::Vec2 centreOf(const std::string& path) {
        eng::Vec3 c[4];
        eng::RectTransform::of(at(path)).screenCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // A finger taps the centre of the element at `path`: down one frame, up the next.
    void tap(const std::string& path) { tapAt(centreOf(path)); }
    void tapAt(eng::Vec2 p) {
        stack.input->injectPointer(0, eng::PointerEvent::Phase::Down, p);
        h.frame();
        stack.input->injectPointer(0, eng::PointerEvent::Phase::Up, p);
        h.frame();
    }
    void pressKey(eng::Key k) {
        stack.input->injectKey(k, true);
        h.frame();
        stack.input->injectKey(k, false);
        h.frame();
    }

    // Waits until the menu's opening fade has ended and its buttons take touches.
    void waitForMenu() {
        ASSERT_TRUE(h.runUntil(
            [&] { return !e().find("Main_Canvas/LoadScreen")->activeInHierarchy(); }, 200));
    }
    // From the open menu into level 0 as a player would: wait for the menu
    // to fade in, tap the play button, wait for the level to load. Level 0's
    // first-play slides are left out unless asked for.
    void enterLevel(bool tutorial = false) {
        waitForMenu();
        if (!tutorial) vastyn::GameData::levelsInfo[0]->isFirstGame = false;
        tap("Main_Canvas/MainMenu/PlayLevel");
        ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 200));
    }
    // Past the level's start: the fade out and the 4.5 s before the first wave.
    void startRun() {
        auto started = std::make_shared<int>(0);
        game().eventStartGame.subscribe([started] { ++*started; });
        ASSERT_TRUE(h.runUntil([&] { return *started > 0; }, 400));
    }

    Harness h;
    Stack stack{h};
};

}  // namespace vtest
