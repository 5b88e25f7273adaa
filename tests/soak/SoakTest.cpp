// Fifty runs of the first level in one process, menu to level to results to
// menu, as a player who keeps playing it: no leak (LeakSanitizer checks at
// the exit of the Debug build), no growth of the heap's peak from the fifth
// run to the last, every run after the first the same number of frames, and
// nothing in the log.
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

extern "C" __attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes();

namespace {

namespace fs = std::filesystem;
using e2e::WholeGame;

// The bytes the program has allocated and not freed: AddressSanitizer's own
// count where it runs (freed blocks waiting in its quarantine are not in it).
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

constexpr int kRuns = 50;
// The heap's peak may grow this much from the fifth run to the last.
constexpr double kGrowthBound = 1.02;
constexpr size_t kGrowthSlack = 256 * 1024;

TEST(Soak, FiftyRunsOfTheFirstLevelInOneProcess) {
    const fs::path dir = fs::temp_directory_path() / ("vastyn-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<long> runFrames, cycleFrames;
    std::vector<size_t> peaks;
    std::vector<long> resident;
    {
        WholeGame game(dir, 1);
        game.waitForMenu();
        for (int n = 0; n < kRuns; ++n) {
            const long start = game.frames();
            size_t peak = 0;
            WholeGame::Run run;
            {
                // The heap looked at every half second of the run.
                struct Sampler : eng::EngineSystem {
                    size_t* peak;
                    long frame = 0;
                    void processInput() override {
                        if (frame++ % 30 == 0) *peak = std::max(*peak, heapInUse());
                    }
                } sampler;
                sampler.peak = &peak;
                game.engine().addSystem(&sampler);
                run = game.play(0, 1, WholeGame::Revival::Decline);
                game.leaveResults(false);
                game.engine().removeSystem(&sampler);
            }
            ASSERT_EQ(run.result, "victory") << "run " << n + 1;
            runFrames.push_back(run.frames);
            cycleFrames.push_back(game.frames() - start);
            peaks.push_back(peak);
            resident.push_back(peakResidentKb());
        }
        EXPECT_TRUE(game.log().lines().empty()) << game.log().lines().front();
    }
    fs::remove_all(dir);

    // The first run shows the first-play slides; every later one is the same run.
    for (int n = 2; n < kRuns; ++n)
        EXPECT_EQ(runFrames[n], runFrames[1]) << "run " << n + 1 << " drifted from run 2";
    const auto [lo, hi] = std::minmax_element(cycleFrames.begin() + 1, cycleFrames.end());
    std::printf("soak: %d runs; a run %ld frames (the first %ld), menu to menu %ld to %ld frames\n",
                kRuns, runFrames[1], runFrames[0], *lo, *hi);
    std::printf("soak: heap peak in run 5 %.2f MB, in run 50 %.2f MB; peak resident after run 5 "
                "%.1f MB, after run 50 %.1f MB\n",
                peaks[4] / 1048576.0, peaks[kRuns - 1] / 1048576.0, resident[4] / 1024.0,
                resident[kRuns - 1] / 1024.0);
    EXPECT_LE(peaks[kRuns - 1], static_cast<size_t>(peaks[4] * kGrowthBound) + kGrowthSlack)
        << "the heap grows from run to run";
}

}  // namespace
