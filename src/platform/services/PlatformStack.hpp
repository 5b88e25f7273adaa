#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"

namespace eng {

class AdsService;
class Assets;
class AudioSystem;
class Input;
class Localization;
class FocusNavigator;
class Renderer;
class RenderWorld;
class Storage;
class UiSystem;
class UtcClock;

struct PlatformConfig {
    // No window, no audio device, no SDL event queue: the drawing goes to a
    // surface, sounds to the recording back end, input is injected.
    bool headless = true;
    int width = 1280, height = 720;
    std::string title = "Vastyn";
    bool vsync = true;
    std::filesystem::path assetDir;
    // Every <CODE>.json in it becomes a string table; empty loads none.
    std::filesystem::path stringsDir;
    // The texts' language for this run (a table's code, "RU"); empty: the
    // system's preferred language that has a table, else EN.
    std::string language;
    // The simulated advertising service; off gives the scripted one (tests).
    bool simulatedAds = true;
    // Opens the persistent data directory (dataDir, else $VASTYN_DATA_DIR,
    // else the user's data folder) as the Storage service; off for tests that
    // must not touch it.
    bool storage = false;
    std::string dataDir;
    // The UtcClock service; the system clock when null.
    std::shared_ptr<UtcClock> clock;
};

// Puts the engine layer's services and systems on an engine, in the order a
// frame needs them: ad callbacks, input, audio, UI, the focus, drawing. The engine owns
// them; this keeps typed handles for the caller. Throws std::runtime_error
// when SDL or the data directory cannot be set up or `language` has no table,
// AssetError for a bad string table.
class PlatformStack {
public:
    PlatformStack(Engine& engine, PlatformConfig config);

    RenderWorld& world() { return *world_; }
    Renderer& renderer() { return *renderer_; }
    Assets& assets() { return *assets_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    FocusNavigator& focus() { return *focus_; }
    AudioSystem& audio() { return *audio_; }
    Localization& strings() { return *strings_; }
    AdsService& ads() { return *ads_; }
    UtcClock& clock() { return *clock_; }
    // Null unless the config asked for it.
    Storage* storage() { return storage_.get(); }

private:
    std::shared_ptr<RenderWorld> world_;
    std::shared_ptr<Renderer> renderer_;
    std::shared_ptr<Assets> assets_;
    std::shared_ptr<Input> input_;
    std::shared_ptr<UiSystem> ui_;
    std::shared_ptr<FocusNavigator> focus_;
    std::shared_ptr<AudioSystem> audio_;
    std::shared_ptr<Localization> strings_;
    std::shared_ptr<AdsService> ads_;
    std::shared_ptr<UtcClock> clock_;
    std::shared_ptr<Storage> storage_;
};

}  // namespace eng
