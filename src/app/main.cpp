// Command line, engine start and the main loop.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/DemoScene.hpp"
#include "app/Options.hpp"
#include "core/CameraTuning.hpp"
#include "core/GameData.hpp"
#include "core/ProgressReport.hpp"
#include "core/ResultsReport.hpp"
#include "core/RevivalReport.hpp"
#include "core/StatsReport.hpp"
#include "core/TutorialReport.hpp"
#include "devtools/AutoPlayer.hpp"
#include "devtools/AutoPlayerReport.hpp"
#include "devtools/EndGameFile.hpp"
#include "devtools/InputScript.hpp"
#include "devtools/InputScriptPlayer.hpp"
#include "devtools/StateReport.hpp"
#include "hero/HeroActionsReport.hpp"
#include "hero/HeroAnimationReport.hpp"
#include "hero/HeroReport.hpp"
#include "house/BookcasesReport.hpp"
#include "hud/HudReport.hpp"
#include "hud/IndicatorsReport.hpp"
#include "menu/MenuReport.hpp"
#include "pickups/PickupsReport.hpp"
#include "platform/clock/ManualUtcClock.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/FramePacer.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/PlatformStack.hpp"
#include "platform/storage/AsyncStorage.hpp"
#include "scenes/ContentCheck.hpp"
#include "scenes/GameScenes.hpp"
#include "shop/AdsReport.hpp"
#include "shop/ShopReport.hpp"
#include "weapons/WeaponsReport.hpp"
#include "workshop/WorkshopReport.hpp"
#include "zombies/BossReport.hpp"
#include "zombies/LevelReport.hpp"
#include "zombies/ZombiesReport.hpp"

namespace {

// Works on the files alone: no engine or platform is created, so it needs no display.
int checkContent(const app::Options& opt) {
    vastyn::ContentCheck::Options check;
    check.contentDir = opt.contentDir;
    check.assetDir = opt.assetDir;
    // The demo's keys appear only in code, so they are handed over for the check to know of them.
    check.codeTextKeys = app::DemoScene::textKeys();
    const vastyn::ContentCheck::Report report = vastyn::ContentCheck::run(check);
    for (const auto& e : report.errors) std::printf("%s\n", e.c_str());
    for (const auto& w : report.warnings) std::printf("warning: %s\n", w.c_str());
    // Adds the plural s except for exactly one: "0 warnings", "1 warning", "2 warnings".
    auto count = [](size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    if (report.errors.empty())
        std::printf("vastyn: content in %s and assets in %s are sound (%s)\n",
                    opt.contentDir.c_str(), opt.assetDir.c_str(),
                    count(report.warnings.size(), "warning").c_str());
    else
        std::printf("vastyn: %s in the content (%s) or the assets (%s)\n",
                    count(report.errors.size(), "error").c_str(), opt.contentDir.c_str(),
                    opt.assetDir.c_str());
    // Warnings are printed but do not count: with three warnings and no error the exit code is
    // still 0.
    return report.errors.empty() ? 0 : 1;
}

int runGame(const app::Options& opt);

// Whatever way the run ends (a crash included), the saves it made are on disk when it does.
int run(const app::Options& opt) {
    // A destructor runs on a plain return and also while an exception unwinds to main. The engine
    // and the platform are locals of runGame, so they are already gone by then, and saves made
    // during their teardown are flushed too.
    struct FlushAtEnd {
        ~FlushAtEnd() { vastyn::GameData::flushSaves(); }
    } flushAtEnd;
    return runGame(opt);
}

// Returns the exit code: 0 for a finished run, 1 when the report cannot be written, 2 when a given
// file or level cannot be used. Locals are destroyed in reverse order, so the platform goes before
// the engine it was given.
int runGame(const app::Options& opt) {
    eng::EngineConfig cfg;
    cfg.seed = opt.seed;
    cfg.headless = opt.headless;
    eng::Engine engine(cfg);

    eng::PlatformConfig pc;
    pc.headless = opt.headless;
    pc.width = opt.width;
    pc.height = opt.height;
    pc.assetDir = opt.assetDir;
    pc.stringsDir = std::filesystem::path(opt.contentDir) / "strings";
    pc.storage = true;
    pc.dataDir = opt.dataDir;
    pc.language = opt.language;
    std::shared_ptr<eng::ManualUtcClock> utc;
    if (opt.utc) {
        utc = std::make_shared<eng::ManualUtcClock>(*opt.utc);
        pc.clock = utc;
    }
    // Installed before the platform, so each entry lands in the frame it is due.
    if (!opt.inputScript.empty()) {
        std::string err;
        auto script = vastyn::InputScript::load(opt.inputScript, err);
        if (!script) {
            // The platform is not up yet, so a bad script ends the run before any window opens.
            std::fprintf(stderr, "vastyn: %s\n", err.c_str());
            return 2;
        }
        vastyn::InputScriptPlayer::install(engine, std::move(*script));
    }
    // parse() refuses --autoplay together with --input, so at most one of the two sources is
    // installed.
    if (opt.autoplay) vastyn::AutoPlayer::install(engine);
    eng::PlatformStack platform(engine, pc);
    // After SDL is up, so that where it turns Ctrl-C into a clean quit, it still does.
    eng::AsyncStorage::installCrashFlush();
    // Sections are only named here. Their functions get no engine until write() after the loop, so
    // they describe the state at the end of the run.
    vastyn::StateReport report;
    report.addSection("hero", vastyn::heroReport);
    report.addSection("heroActions", vastyn::heroActionsReport);
    report.addSection("weapons", vastyn::weaponsReport);
    report.addSection("animation", vastyn::heroAnimationReport);
    report.addSection("shooting", vastyn::shootingReport);
    report.addSection("menu", vastyn::menuReport);
    report.addSection("tutorial", vastyn::tutorialReport);
    report.addSection("results", vastyn::resultsReport);
    report.addSection("progress", vastyn::progressReport);
    report.addSection("controls", vastyn::hudReport);
    report.addSection("bookcases", vastyn::bookcasesReport);
    report.addSection("zombies", vastyn::zombiesReport);
    report.addSection("level", vastyn::levelReport);
    report.addSection("pickups", vastyn::pickupsReport);
    report.addSection("autoplay", vastyn::autoplayReport);
    report.addSection("stats", vastyn::statsReport);
    report.addSection("hud", vastyn::indicatorsReport);
    report.addSection("boss", vastyn::bossReport);
    report.addSection("workshop", vastyn::workshopReport);
    report.addSection("handOver", vastyn::handOverReport);
    report.addSection("ads", vastyn::adsReport);
    report.addSection("revival", vastyn::revivalReport);
    report.addSection("shop", vastyn::shopReport);
    // Headless runs simulate; only a screenshot needs the pictures.
    if (opt.headless && opt.screenshot.empty()) engine.removeSystem(&platform.renderer());

    if (opt.demo) {
        // The demo takes index 0 and the game's scenes are not registered, so --scene, --level and
        // --end-game have no effect here, and the game's saves are not hooked up.
        engine.registerScene(0, "Demo", app::DemoScene::build);
        engine.loadSceneNow(0);
    } else {
        // The saves live where the platform opened its data directory (--data-dir included).
        if (platform.storage()) vastyn::GameData::useStorage(*platform.storage());
        vastyn::registerGameScenes(engine, {opt.contentDir});
        engine.loadSceneNow(vastyn::kMenuScene);
        // The menu's launch makes the persistent objects the other scenes read.
        if (!opt.endGame.empty()) {
            std::string err;
            auto file = vastyn::EndGameFile::load(opt.endGame, err);
            // applyTo runs only if the file was loaded, and either step leaves its reason in
            // `err`. This must come before the results scene is opened below, which shows these
            // values.
            if (!file || !file->applyTo(engine, vastyn::menuLevelCount(engine), err)) {
                std::fprintf(stderr, "vastyn: %s\n", err.c_str());
                return 2;
            }
        }
        // Scene 0 is the menu, which is already loaded, so only a higher index opens anything.
        if (opt.scene > 0) engine.loadSceneNow(opt.scene);
        std::string why;
        // The scripted player does not watch the first-play slides.
        const bool slides = !opt.noTutorial && !opt.autoplay;
        // The menu is still the current scene at this point, because parse() refuses --level with
        // a higher --scene.
        if (opt.level >= 0 && !vastyn::startLevel(engine, opt.level, why, slides)) {
            std::fprintf(stderr, "vastyn: %s\n", why.c_str());
            return 2;
        }
    }

    using Clock = eng::FramePacer::Clock;
    eng::FramePacer pacer(60.0, platform.renderer().presentsWithVsync());
    // Taken after the scenes are loaded, so the first frame's delta does not include the loading
    // time.
    auto last = Clock::now();
    double utcSeconds = 0;
    for (long n = 0; opt.frames < 0 || n < opt.frames; ++n) {
        // Checked before each frame, so a quit asked for during one frame ends the run before the
        // next, and the report and the screenshot are still written.
        if (engine.quitRequested()) break;
        // Headless runs keep this fixed step and never sleep: 600 frames are 10 s of game time,
        // however long they take to compute. With a window the measured time replaces it.
        double delta = 1.0 / 60.0;
        if (!opt.headless) {
            auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.frame(delta);
        if (utc) {
            utcSeconds += delta;
            utc->set(*opt.utc + std::chrono::microseconds(std::llround(utcSeconds * 1e6)));
        }
        if (!opt.headless) {
            if (platform.input().keyDown(eng::Key::F11)) platform.renderer().toggleFullscreen();
            // Waits for the moment the pacer gives, which was told at its creation whether
            // presenting already waits for the display.
            std::this_thread::sleep_until(pacer.next(Clock::now()));
        }
    }
    if (!opt.reportFile.empty()) {
        std::string err;
        // Written before the screenshot, so a report that fails ends the run without a picture.
        if (!report.write(engine, opt.reportFile, err)) {
            std::fprintf(stderr, "vastyn: %s\n", err.c_str());
            return 1;
        }
    }
    if (!opt.screenshot.empty()) {
        // With --frames 0 the loop never ran and nothing has been drawn, so one draw is made here
        // for the picture.
        if (opt.frames == 0) platform.renderer().draw();
        platform.renderer().saveScreenshot(opt.screenshot);
        std::printf("vastyn: wrote %s\n", opt.screenshot.c_str());
    }
    return 0;
}

}  // namespace

// Exit codes: 0 for success or --help, 1 for a failed run or content errors, 2 for bad arguments
// or input that cannot be used.
int main(int argc, char** argv) {
    app::Options opt;
    std::string error;
    switch (app::Options::parse(argc, argv, opt, error)) {
        case app::Options::Outcome::Exit:
            return 0;
        case app::Options::Outcome::Error:
            std::fprintf(stderr, "vastyn: %s\n", error.c_str());
            return 2;
        case app::Options::Outcome::Run:
            break;
    }
    try {
        // The content check comes first, so options that shape a run are ignored beside it.
        if (opt.checkContent) return checkContent(opt);
        return run(opt);
    } catch (const eng::NoDisplayError& e) {
        // Handlers are tried in order, so this one stands before the general one to add the hint
        // about --headless.
        std::fprintf(stderr, "vastyn: %s. A window needs a display; --headless runs without one.\n",
                     e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vastyn: %s\n", e.what());
        return 1;
    }
}
