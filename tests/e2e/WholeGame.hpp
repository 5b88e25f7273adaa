#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/clock/ManualUtcClock.hpp"
#include "platform/services/PlatformStack.hpp"
#include "support/Harness.hpp"

namespace vastyn {
class AutoPlayer;
}

namespace e2e {

// The game as `vastyn --headless --data-dir DIR` puts it together, in this
// process: the platform's own stack (the simulated advertisements, the data
// directory's storage, the English texts), the scenes from the real content,
// and the menu open. A test plays it as a person would, through the input
// layer: taps on the controls it names, and the scripted player of
// `--autoplay` for the level runs. The UTC clock starts at a fixed time and
// moves with the frames, so a seed gives one run.
class WholeGame {
public:
    WholeGame(const std::filesystem::path& dataDir, uint64_t seed);
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    eng::Engine& engine() { return h_.engine(); }
    // What the game logged that is more than the weapons' note of their
    // elite state as a level hands them over: a warning or an error.
    std::vector<std::string> warnings() const;
    long frames() const { return frames_; }

    void frame();
    // Frames until pred() holds or `maxFrames` ran; whether it held.
    bool runUntil(const std::function<bool()>& pred, long maxFrames);
    void seconds(double s);

    // The state report, as --report writes it (the sections a whole run reads).
    nlohmann::json report();
    int scene();

    // Whether the control at `path` is shown and can be pressed.
    bool pressable(const std::string& path);
    // A finger taps the middle of the control at `path`: down one frame, up the next.
    void tap(const std::string& path);

    // The scripted player takes the hero's controls from the next frame (a
    // new one, as each `--autoplay` run starts one), or gives them back.
    void autoplay(bool on);

    // --- the steps a player takes -------------------------------------------------

    // The menu is open and has faded in: its buttons take touches.
    void waitForMenu();
    // The menu's page "Main", "Workshop" or "Shop", through its navigation button.
    void openPage(const std::string& page);
    // The main page shows level `level` (from 0), by its arrows.
    void showLevel(int level);

    // What happens when the hero dies: the revival offer is declined, or
    // taken (an advertisement watched to its end).
    enum class Revival { Decline, Take };
    // How a run went, read when it was decided.
    struct Run {
        std::string result;  // "victory" or "defeat"
        double time = 0;     // the level's timer
        int kills = 0, headshots = 0;
        int medKits = 0;  // used by the scripted player
        long frames = 0;  // from the press of play to the results
        bool revived = false;
        bool tutorial = false;  // its first-play slides were shown
    };
    // From the main page: level `level` shown and played, its draws seeded
    // with `seed`, by the scripted player (from the start, or only once
    // the hero was revived when `idleUntilRevival`), until the results open.
    Run play(int level, uint64_t seed, Revival revival, bool idleUntilRevival = false);
    // The results counted up to their buttons, doubled by an advertisement
    // when `doubled` and it can be, and left by main menu: their report as
    // the buttons came.
    nlohmann::json leaveResults(bool doubled);

    // The UTC clock moves on by `hours`, as when the player comes back later.
    void later(int hours);

    // The files the writer has on disk once every save handed to it is written.
    void flushSaves();
    // Each save file of the data directory as `savetool dump` prints it, by name.
    nlohmann::json dumpSaves();

private:
    class Hands;

    mutable vtest::Harness h_;
    std::filesystem::path dataDir_;
    std::shared_ptr<eng::ManualUtcClock> clock_;
    std::shared_ptr<Hands> hands_;
    std::unique_ptr<eng::PlatformStack> platform_;
    long frames_ = 0;
};

// The three save files of the game.
inline constexpr const char* kSaveFiles[] = {"GameData.dat", "MySaveDataSettings.dat",
                                             "MySaveViewAds.dat"};

}  // namespace e2e
