/*
 * Builds the platform's parts from one config, setting each as a service as soon as it exists and
 * adding the systems only at the end. The order of creation is not the order of a frame: the
 * renderer is made early but added last, the ads are made late but added first. A bad setting ends
 * the constructor with an exception.
 */
#include "platform/services/PlatformStack.hpp"

#include <stdexcept>

#include "platform/audio/AudioSystem.hpp"
#include "platform/clock/SystemUtcClock.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/ScriptedAdsService.hpp"
#include "platform/services/SimulatedAdsService.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

PlatformStack::PlatformStack(Engine& engine, PlatformConfig config) {
    world_ = std::make_shared<RenderWorld>();
    engine.setService<RenderWorld>(world_);
    assets_ = std::make_shared<Assets>(config.assetDir);
    engine.setService<Assets>(assets_);
    RendererConfig rc;
    // The window, the input and the audio system are each passed the opposite of headless, so one
    // flag turns all three.
    rc.window = !config.headless;
    rc.width = config.width;
    rc.height = config.height;
    rc.title = config.title;
    rc.vsync = config.vsync;
    renderer_ = std::make_shared<Renderer>(engine, rc);
    engine.setService<Renderer>(renderer_);
    input_ = std::make_shared<Input>(engine, !config.headless);
    engine.setService<Input>(input_);
    audio_ = std::make_shared<AudioSystem>(engine, config.assetDir, !config.headless);
    engine.setService<AudioSystem>(audio_);
    ui_ = std::make_shared<UiSystem>(engine);
    engine.setService<UiSystem>(ui_);
    // Overlays are handed over as raw pointers; the shared pointers held here and given to the
    // engine are what own them.
    world_->addOverlay(ui_.get());
    focus_ = std::make_shared<FocusNavigator>(engine);
    engine.setService<FocusNavigator>(focus_);
    world_->addOverlay(focus_.get());
    strings_ = std::make_shared<Localization>();
    if (!config.stringsDir.empty()) strings_->loadDirectory(config.stringsDir);
    // A language named in the config must have a table, or the start fails and the message lists
    // the codes there are, such as "EN, RU". Without a stringsDir no table exists, so naming even
    // EN throws.
    if (!config.language.empty()) {
        if (!strings_->hasLanguage(config.language)) {
            std::string have;
            for (const std::string& code : strings_->languages())
                have += (have.empty() ? "" : ", ") + code;
            throw std::runtime_error("no string table for the language '" + config.language +
                                     "' in " + config.stringsDir.string() + " (there are " +
                                     (have.empty() ? "none" : have) + ")");
        }
        strings_->setLanguage(config.language);
    } else {
        // System languages are only a wish: those without a table are passed over, and EN is set
        // when none is left.
        strings_->setLanguage(strings_->firstWithTable(Localization::systemLanguages()));
    }
    engine.setService<Localization>(strings_);
    if (config.simulatedAds)
        ads_ = std::make_shared<SimulatedAdsService>(engine);
    else
        ads_ = std::make_shared<ScriptedAdsService>();
    // Registered under the base type, so a lookup of AdsService finds whichever of the two was
    // built.
    engine.setService<AdsService>(ads_);
    clock_ = config.clock ? config.clock : std::make_shared<SystemUtcClock>();
    engine.setService<UtcClock>(clock_);
    if (config.storage) {
        Storage::Opened opened = Storage::open(config.dataDir);
        // Storage::open hands its error back in the result; it becomes an exception here so that a
        // caller who asked for storage never gets a stack without it.
        if (!opened.storage) throw std::runtime_error(opened.error);
        storage_ = std::make_shared<Storage>(std::move(*opened.storage));
        engine.setService<Storage>(storage_);
    }

    // Added after the last step that can throw on a bad setting, since these are raw pointers to
    // members that a failed constructor would release.
    engine.addSystem(ads_.get());
    engine.addSystem(input_.get());
    engine.addSystem(audio_.get());
    engine.addSystem(ui_.get());
    engine.addSystem(focus_.get());
    engine.addSystem(renderer_.get());
}

}  // namespace eng
