// Fifty runs of the first level in one process, menu to level to results to
// menu, as a player who keeps playing it: no leak (LeakSanitizer looks at the
// exit of the Debug build), the heap's peak in the last run no higher than in
// the fifth, every run after the first the same number of frames, and nothing
// logged but the weapons' notes.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WholeGame.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/RecordingBackend.hpp"

extern "C" __attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes();

// AddressSanitizer keeps freed blocks aside (256 MB of them by default) to
// catch their later use; a smaller store fills within the first run, so the
// resident size after it tells what the game itself keeps.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

namespace {

namespace fs = std::filesystem;
using e2e::WholeGame;

// The bytes allocated and not freed: AddressSanitizer's own count where it
// runs (what waits in its quarantine of freed blocks is not in it).
size_t heapInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

// The process's peak resident size so far, in kB.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The heap's peak of every run, looked at every half second.
class HeapPeak final : public eng::EngineSystem {
public:
    void processInput() override {
        if (frame_++ % 30 == 0) peak_ = std::max(peak_, heapInUse());
    }
    size_t take() {
        const size_t p = std::max(peak_, heapInUse());
        peak_ = 0;
        return p;
    }

private:
    long frame_ = 0;
    size_t peak_ = 0;
};

constexpr int kRuns = 50;
// What the heap's peak may grow from the fifth run to the last, and the
// process's peak resident size.
constexpr size_t kGrowthBound = 256 * 1024;
constexpr long kResidentGrowthKb = 16 * 1024;
// The physics steps at 50 a second against 60 frames: the same step falls on
// the same frame every sixth frame.
constexpr uint64_t kStepCycle = 6;

TEST(Soak, FiftyRunsOfTheFirstLevelInOneProcess) {
    const fs::path dir = fs::temp_directory_path() / ("vastyn-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<long> runFrames, cycleFrames;
    std::vector<size_t> peaks;
    std::vector<long> resident;
    {
        WholeGame game(dir, 1);
        HeapPeak heap;
        game.engine().addSystem(&heap);
        eng::RecordingBackend* sounds = game.engine().service<eng::AudioSystem>()->recording();
        game.waitForMenu();
        for (int n = 0; n < kRuns; ++n) {
            // Each run starts on the same step of the physics clock, and with
            // the headless audio's record of the sounds played (which keeps
            // every one for tests to read) emptied.
            game.runUntil([&] { return game.engine().time().frameCount() % kStepCycle == 0; },
                          kStepCycle);
            if (sounds) sounds->clearLog();
            heap.take();
            const long start = game.frames();
            const WholeGame::Run run = game.play(0, 1, WholeGame::Revival::Decline);
            game.leaveResults(false);
            ASSERT_EQ(run.result, "victory") << "run " << n + 1;
            runFrames.push_back(run.frames);
            cycleFrames.push_back(game.frames() - start);
            peaks.push_back(heap.take());
            resident.push_back(peakResidentKb());
        }
        game.engine().removeSystem(&heap);
        const std::vector<std::string> warnings = game.warnings();
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    fs::remove_all(dir);

    // The first run shows the first-play slides; every later one is the same run.
    for (int n = 2; n < kRuns; ++n)
        EXPECT_EQ(runFrames[n], runFrames[1]) << "run " << n + 1 << " drifted from run 2";
    const auto [lo, hi] = std::minmax_element(cycleFrames.begin() + 1, cycleFrames.end());
    std::printf(
        "soak: %d runs; play to results %ld frames (the first %ld), menu to menu %ld to "
        "%ld frames\n",
        kRuns, runFrames[1], runFrames[0], *lo, *hi);
    std::printf(
        "soak: heap peak in run 5 %.2f MB, in run %d %.2f MB; peak resident after run 5 "
        "%.1f MB, after run %d %.1f MB\n",
        peaks[4] / 1048576.0, kRuns, peaks[kRuns - 1] / 1048576.0, resident[4] / 1024.0, kRuns,
        resident[kRuns - 1] / 1024.0);
    EXPECT_LE(peaks[kRuns - 1], peaks[4] + kGrowthBound) << "the heap grows from run to run";
    EXPECT_LE(resident[kRuns - 1], resident[4] + kResidentGrowthKb) << "the process grows";
}

}  // namespace
