// The scripted player through the game's command line: with --seed 1 it wins
// the first three levels, it reaches the first boss, and a run is the same run
// every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/RunVastyn.hpp"

namespace {

using apptest::quoted;
using apptest::TempDir;

// One run of level `level` from a fresh data folder; the state report it wrote.
nlohmann::json play(int level, int seed, const TempDir& dir, const std::string& name) {
    const auto report = dir / (name + ".json");
    const auto data = dir / (name + "-data");
    const apptest::Outcome run = apptest::vastyn(
        "--headless --level " + std::to_string(level) + " --seed " + std::to_string(seed) +
        " --autoplay --frames 40000 --data-dir " + quoted(data) + " --report " + quoted(report));
    EXPECT_EQ(run.code, 0) << run.out;
    nlohmann::json j;
    std::ifstream in(report);
    if (!in) {
        ADD_FAILURE() << "no report from level " << level << ": " << run.out;
        return j;
    }
    in >> j;
    return j;
}

class AutoplayWins : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayWins, WithSeedOneTheLevelIsWonAndEndsThere) {
    TempDir dir;
    const nlohmann::json first = play(GetParam(), 1, dir, "first");
    ASSERT_TRUE(first.is_object());
    const nlohmann::json& level = first["level"];
    EXPECT_EQ(level["result"], "victory") << level.dump();
    EXPECT_EQ(level["wave"].get<int>() + 1, level["waves"].get<int>());
    EXPECT_EQ(level["toKill"], 0);
    EXPECT_EQ(level["alive"], 0);
    EXPECT_GT(level["kills"].get<int>(), 0);
    EXPECT_LT(first["frames"].get<int>(), 40000) << "the run ends once it is won";
    EXPECT_EQ(first["autoplay"]["doing"], "done");
    EXPECT_FALSE(first["heroActions"]["dead"].get<bool>());
    // Zombies drop ammunition, and he picks up boxes between the fights.
    const nlohmann::json& boxes = first["pickups"]["ammoBoxes"];
    EXPECT_GT(boxes["taken"].get<int>(), 0) << boxes.dump();
    EXPECT_GT(boxes["cartridges"].get<int>(), 0) << boxes.dump();
    // Played again from a fresh folder: the very same run.
    if (GetParam() == 0) {
        EXPECT_EQ(play(0, 1, dir, "second"), first);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstThreeLevels, AutoplayWins, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Not a pass or fail: how the player does with other seeds, for whoever tunes
// the levels or the player.
class AutoplayWinRates : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayWinRates, WithOtherSeeds) {
    TempDir dir;
    const int level = GetParam();
    int wins = 0;
    const int seeds[] = {2, 3, 4};
    for (int seed : seeds) {
        const nlohmann::json r = play(level, seed, dir, std::to_string(seed));
        wins += r.is_object() && r["level"]["result"] == "victory";
    }
    std::printf("autoplay: level %d won with %d of %zu seeds (2 to 4)\n", level, wins,
                std::size(seeds));
}

INSTANTIATE_TEST_SUITE_P(FirstThreeLevels, AutoplayWinRates, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The first boss level: the player lives through the waves before the boss's,
// and the boss comes, is shown and fights (beating him is not asked).
TEST(AutoplayBoss, TheFirstBossIsReachedAndFights) {
    TempDir dir;
    const nlohmann::json r = play(4, 1, dir, "boss");
    ASSERT_TRUE(r.is_object());
    const nlohmann::json& boss = r["boss"];
    ASSERT_TRUE(boss.is_object());
    EXPECT_EQ(r["level"]["wave"], 3) << r["level"].dump();
    for (const char* before : {"waiting", "walkingIn", "presentation"})
        EXPECT_NE(boss["state"], before) << boss.dump();
    if (boss["state"] != "dead") {
        EXPECT_TRUE(boss["bar"].is_number()) << "his bar shows: " << boss.dump();
    }
}

}  // namespace
