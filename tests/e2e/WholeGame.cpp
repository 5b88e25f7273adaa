/*
 * Builds the game headless in one process and steps it frame by frame, giving tests a person's
 * moves: taps, pages, whole level runs. The steps come down to frame(), which runs the engine,
 * counts the frame and moves the UTC clock. Input goes in as injected pointer events or through
 * Hands, which passes engine callbacks to a scripted player while one is switched on. play()
 * starts from the menu and ends on the results screen, so leaveResults() must follow before
 * another run. A step whose expected state does not come within its frame limit throws.
 */
#include "WholeGame.hpp"

#include <chrono>
#include <regex>
#include <stdexcept>

#include "SaveJson.hpp"
#include "core/EndGameController.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/ProgressReport.hpp"
#include "core/RebornController.hpp"
#include "core/ResultsReport.hpp"
#include "core/RevivalReport.hpp"
#include "core/SaveSerializer.hpp"
#include "core/StatsReport.hpp"
#include "core/TutorialReport.hpp"
#include "core/TutorialScreenShots.hpp"
#include "devtools/AutoPlayer.hpp"
#include "devtools/AutoPlayerReport.hpp"
#include "devtools/StateReport.hpp"
#include "hero/HeroActionsReport.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/MenuPaths.hpp"
#include "menu/MenuReport.hpp"
#include "platform/clock/SortableTime.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ResultsPaths.hpp"
#include "scenes/RevivalPaths.hpp"
#include "shop/AdsReport.hpp"
#include "shop/ShopReport.hpp"
#include "workshop/WorkshopReport.hpp"
#include "zombies/LevelReport.hpp"

namespace e2e {

// Where the scripted player sits among the engine's systems: first, as
// `--autoplay` installs it, so what it does lands in the frame it decides.
// It plays only while switched on, and every run gets a player of its own.
class WholeGame::Hands final : public eng::EngineSystem {
public:
    explicit Hands(eng::Engine& e) : engine_(e) {}

    // Switching on replaces the current player, so its counts start afresh. Switching off with no
    // player leaves the input alone, so it can be repeated freely.
    void set(bool on) {
        if (on) {
            player_ = std::make_shared<vastyn::AutoPlayer>(engine_);
            engine_.setService<vastyn::AutoPlayer>(player_);
        } else if (player_) {
            // Let go of everything it held.
            auto* input = engine_.service<eng::Input>();
            for (auto a :
                 {eng::GamepadAxis::LeftX, eng::GamepadAxis::LeftY, eng::GamepadAxis::RightX,
                  eng::GamepadAxis::RightY, eng::GamepadAxis::RightTrigger})
                input->injectGamepadAxis(a, 0);
            for (auto b :
                 {eng::GamepadButton::A, eng::GamepadButton::X, eng::GamepadButton::RightShoulder})
                input->injectGamepadButton(b, false);
            player_.reset();
        }
    }
    // The system stays registered while idle and just does nothing, which keeps its place ahead of
    // the platform's systems when play is switched on later.
    void processInput() override {
        if (player_) player_->processInput();
    }
    // play() switches the player on while the menu is still open, so the player has to hear of the
    // level scene's load from here.
    void sceneLoaded() override {
        if (player_) player_->sceneLoaded();
    }

private:
    eng::Engine& engine_;
    std::shared_ptr<vastyn::AutoPlayer> player_;
};

// The order matters: GameData is shared by the whole process and is cleared first, Hands joins the
// engine before the platform stack does, and storage is attached before the menu scene loads.
WholeGame::WholeGame(const std::filesystem::path& dataDir, uint64_t seed)
    : h_(seed), dataDir_(dataDir) {
    vastyn::GameData::resetState();
    eng::Engine& e = engine();
    hands_ = std::make_shared<Hands>(e);
    // The engine gets a raw pointer, so the destructor must remove the system before hands_ is
    // released.
    e.addSystem(hands_.get());
    clock_ =
        std::make_shared<eng::ManualUtcClock>(*eng::SortableTime::parse("2024-05-01 12:00:00Z"));
    eng::PlatformConfig pc;
    pc.headless = true;
    pc.assetDir = VASTYN_ASSET_DIR;
    pc.stringsDir = std::filesystem::path(VASTYN_CONTENT_DIR) / "strings";
    pc.language = "EN";
    pc.storage = true;
    pc.dataDir = dataDir.string();
    pc.clock = clock_;
    platform_ = std::make_unique<eng::PlatformStack>(e, pc);
    // Headless runs simulate; nothing is drawn.
    e.removeSystem(&platform_->renderer());
    vastyn::GameData::useStorage(*platform_->storage());
    vastyn::registerGameScenes(e, {VASTYN_CONTENT_DIR});
    e.loadSceneNow(vastyn::kMenuScene);
}

// Saves are flushed in the body, while platform_ and its storage still exist. Clearing GameData
// afterwards lets a second game in the same process start from nothing, as the same-seed test
// needs.
WholeGame::~WholeGame() {
    vastyn::GameData::flushSaves();
    engine().removeSystem(hands_.get());
    vastyn::GameData::resetState();
}

// Steps must go through here rather than h_.frame(), or the frame count and the UTC clock fall
// behind. Sixty frames move the clock by 1.00002 s.
void WholeGame::frame() {
    h_.frame();
    ++frames_;
    clock_->advance(std::chrono::microseconds(16667));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of 0 only tests it.
bool WholeGame::runUntil(const std::function<bool()>& pred, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        frame();
    }
    return pred();
}

// Rounds to the nearest frame at 60 a second: 0.01 s is 0.6 of a frame and runs one, 0.008 s is
// 0.48 and runs none.
void WholeGame::seconds(double s) {
    for (long n = static_cast<long>(s * 60 + 0.5); n > 0; --n) frame();
}

nlohmann::json WholeGame::report() {
    // Built once per process. The table holds only functions, and the engine is handed over at
    // build(), so several games can share it.
    static const vastyn::StateReport sections = [] {
        vastyn::StateReport r;
        r.addSection("menu", vastyn::menuReport);
        r.addSection("tutorial", vastyn::tutorialReport);
        r.addSection("results", vastyn::resultsReport);
        r.addSection("progress", vastyn::progressReport);
        r.addSection("heroActions", vastyn::heroActionsReport);
        r.addSection("level", vastyn::levelReport);
        r.addSection("stats", vastyn::statsReport);
        r.addSection("autoplay", vastyn::autoplayReport);
        r.addSection("workshop", vastyn::workshopReport);
        r.addSection("ads", vastyn::adsReport);
        r.addSection("revival", vastyn::revivalReport);
        r.addSection("shop", vastyn::shopReport);
        return r;
    }();
    return sections.build(engine());
}

std::vector<std::string> WholeGame::warnings() const {
    // The whole line has to match, so a longer message that merely contains this text is still
    // returned.
    static const std::regex note("Weapon [0-9]+ elite: (true|false)");
    std::vector<std::string> out;
    for (const std::string& line : h_.log().lines())
        if (!std::regex_match(line, note)) out.push_back(line);
    return out;
}

int WholeGame::scene() {
    return engine().activeScene().buildIndex();
}

// A missing, hidden or non-selectable object gives false instead of throwing, so this can be
// polled while a screen is still opening.
bool WholeGame::pressable(const std::string& path) {
    eng::GameObject* o = engine().find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* s = o->getComponent<eng::Selectable>();
    return s && s->interactable();
}

void WholeGame::tap(const std::string& path) {
    eng::GameObject* o = engine().find(path);
    if (!o) throw std::runtime_error("no control " + path);
    eng::Vec3 c[4];
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230). Whether the control is pressable is not checked here.
    eng::RectTransform::of(*o).screenCorners(c);
    const eng::Vec2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    platform_->input().injectPointer(0, eng::PointerEvent::Phase::Down, at);
    frame();
    platform_->input().injectPointer(0, eng::PointerEvent::Phase::Up, at);
    frame();
}

void WholeGame::autoplay(bool on) {
    hands_->set(on);
}

// --- the steps a player takes -------------------------------------------------------

namespace {

// Frames in a second of game time; the limits below are products of it, so a run gets 25 * 60 * 60
// = 90000 frames.
constexpr long kSecond = 60;
// Longer than any level run takes; a run that has not ended by then is a fault.
constexpr long kRunLimit = 25 * 60 * kSecond;

// Throws instead of using a test assertion, so a failed step also stops the steps that build on
// it.
void require(bool held, const std::string& what) {
    if (!held) throw std::runtime_error(what);
}

}  // namespace

void WholeGame::waitForMenu() {
    require(runUntil(
                [&] {
                    eng::GameObject* fade = engine().find("Main_Canvas/LoadScreen");
                    return scene() == vastyn::kMenuScene && fade && !fade->activeInHierarchy();
                },
                10 * kSecond),
            "the menu did not open (scene " + std::to_string(scene()) + ", fade " +
                (engine().find("Main_Canvas/LoadScreen") ? "there" : "missing") + ")");
}

void WholeGame::openPage(const std::string& page) {
    tap("Main_Canvas/Navigation/" + page);
    frame();
}

void WholeGame::showLevel(int level) {
    openPage("Main");
    auto* selection = engine().componentAt<vastyn::LevelSelection>(vastyn::menu::kMainMenu);
    require(selection != nullptr, "no level selection on the menu");
    const int count = vastyn::menuLevelCount(engine());
    for (int n = 0; n < count && selection->selectLevel() != level; ++n) {
        // Steps to the right round the ring of levels; adding count keeps the remainder from going
        // negative. With 15 levels, going from 13 to 1 gives 3, so right; going to 10 gives 12,
        // more than 7, so left.
        const int ahead = (level - selection->selectLevel() + count) % count;
        tap(ahead <= count / 2 ? "Main_Canvas/MainMenu/ArrowRight"
                               : "Main_Canvas/MainMenu/ArrowLeft");
    }
    require(selection->selectLevel() == level,
            "the menu does not show level " + std::to_string(level));
}

WholeGame::Run WholeGame::play(int level, uint64_t seed, Revival revival, bool idleUntilRevival) {
    showLevel(level);
    require(pressable(vastyn::menu::kPlayLevelButton),
            "level " + std::to_string(level) + " is not open");
    // Seeded after the walk through the menu, so the number of arrow taps before it does not shift
    // the level's draws.
    engine().random().setSeed(seed);
    Run run;
    const long start = frames_;
    autoplay(!idleUntilRevival);
    tap(vastyn::menu::kPlayLevelButton);
    require(runUntil([&] { return scene() == vastyn::kLevelScene; }, 10 * kSecond),
            "the level did not load");
    // These pointers belong to the level scene, so they are looked up once it is active and not
    // used after the results open.
    auto* game = engine().componentAt<vastyn::GameManager>("_Game");
    auto* offer = engine().componentAt<vastyn::RebornController>(vastyn::revival::kPanel);
    auto* slides = engine().componentAt<vastyn::TutorialScreenShots>("_Game");
    require(game && offer, "the level has no game manager or revival panel");
    using State = vastyn::RebornController::State;
    nlohmann::json decided;
    for (;;) {
        require(runUntil(
                    [&] {
                        // Sticks once true, because the slides may be over long before this wait
                        // ends.
                        run.tutorial = run.tutorial || (slides && slides->running());
                        return game->ended() || offer->state() == State::Offering;
                    },
                    kRunLimit),
                "level " + std::to_string(level) + " did not end");
        if (game->ended()) {
            // Both reports are read now, while the level scene is up and before autoplay(false)
            // drops the player.
            decided = vastyn::levelReport(engine());
            const nlohmann::json player = vastyn::autoplayReport(engine());
            if (player.is_object()) run.medKits += player["medKits"].get<int>();
            break;
        }
        if (revival == Revival::Decline) {
            require(runUntil([&] { return pressable(vastyn::revival::kSkip); }, 10 * kSecond),
                    "no give-up button on the revival panel");
            // The loop then goes back to waiting for the run's end; if the offer still stands, the
            // button is tried again.
            tap(vastyn::revival::kSkip);
        } else {
            require(runUntil([&] { return pressable(vastyn::revival::kRevive); }, 5 * kSecond),
                    "no revive button on the revival panel");
            tap(vastyn::revival::kRevive);
            require(runUntil([&] { return offer->state() != State::Offering; }, 15 * kSecond),
                    "the revival's advertisement did not end");
            // Leaving Offering is not enough, as the offer could have closed without a revival.
            run.revived = offer->state() == State::Revived;
            require(run.revived, "the revival's advertisement did not revive");
            if (idleUntilRevival) {
                autoplay(true);
            }
        }
    }
    autoplay(false);
    // A result that is not text becomes an empty string, whereas a null in the number fields below
    // would throw on conversion.
    run.result = decided["result"].is_string() ? decided["result"].get<std::string>() : "";
    run.time = decided["time"];
    run.kills = decided["kills"];
    run.headshots = decided["headshots"];
    require(runUntil([&] { return scene() == vastyn::kResultsScene; }, 20 * kSecond),
            "the results did not open");
    run.frames = frames_ - start;
    return run;
}

nlohmann::json WholeGame::leaveResults(bool doubled) {
    auto* c = engine().findComponent<vastyn::EndGameController>();
    require(c != nullptr, "no results screen");
    using Step = vastyn::EndGameController::Step;
    require(
        runUntil([&] { return c->step() == Step::Done && pressable(vastyn::results::kMainMenu); },
                 60 * kSecond),
        "the results never offered main menu");
    // If the button cannot be pressed, doubling is skipped without an error; the caller can tell
    // from x2Done in the returned report.
    if (doubled && pressable(vastyn::results::kX2)) {
        tap(vastyn::results::kX2);
        require(runUntil([&] { return c->x2Done(); }, 15 * kSecond),
                "the doubling's advertisement did not double");
        frame();
    }
    // Read before the tap, because the results screen is gone once the menu opens.
    nlohmann::json shown = vastyn::resultsReport(engine());
    tap(vastyn::results::kMainMenu);
    waitForMenu();
    return shown;
}

void WholeGame::later(int hours) {
    // No frame runs here: only the UTC clock jumps, and the game can notice it from the next frame
    // on.
    clock_->advance(std::chrono::hours(hours));
}

void WholeGame::flushSaves() {
    vastyn::GameData::flushSaves();
}

nlohmann::json WholeGame::dumpSaves() {
    flushSaves();
    nlohmann::json files = nlohmann::json::object();
    // A second Storage on the same folder reads what is really on disk, not what the running game
    // holds in memory.
    const eng::Storage disk(dataDir_);
    for (const char* name : kSaveFiles) {
        const eng::StorageRead bytes = disk.readAll(name, vastyn::SaveSerializer::kMaxFileBytes);
        if (!bytes.ok()) throw std::runtime_error(bytes.error);
        auto read = vastyn::SaveSerializer::readAny(bytes.bytes);
        if (!read.ok()) throw std::runtime_error(std::string(name) + ": " + read.error);
        // Goes through text and back, so callers get plain nlohmann::json values to compare.
        files[name] = nlohmann::json::parse(vastyn::SaveJson::toJson(*read.record).dump());
    }
    return files;
}

}  // namespace e2e
