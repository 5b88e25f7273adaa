/*
 * Drives the hero's level arithmetic and the coin bank against live GameData. The fixture starts a
 * new game in a temporary directory and counts queued writes by file name. The level tests put a
 * level and experience straight into GameData's static fields, call VastynLevel, then check both
 * memory and the file read back from disk. Because that state is static and shared, it is reset
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "SaveTestFiles.hpp"
#include "core/Bank.hpp"
#include "core/GameData.hpp"
#include "core/SaveSerializer.hpp"
#include "core/VastynLevel.hpp"
#include "platform/core/Log.hpp"
#include "support/Harness.hpp"

namespace {

using vastyn::GameData;
using vastyn::VastynLevel;

// A fresh game in a temporary data directory, counting the writes of each file.
class HeroLevelTest : public ::testing::Test {
protected:
    // The resets come first so that no state of an earlier test is loaded over. The hook goes in
    // last, so writes queued by the load itself are not counted.
    void SetUp() override {
        eng::Log::setEcho(false);
        GameData::resetState();
        VastynLevel::resetState();
        GameData::useDataDirectory(dir_.path());
        GameData::_LoadGame();
        GameData::storage().setQueueHook([this](std::string_view name) { ++writes_[std::string(name)]; });
    }
    void TearDown() override {
        GameData::resetState();
        VastynLevel::resetState();
        eng::Log::setEcho(true);
    }
    // Indexing the map creates a zero for a file not written yet, so the first call is valid. The
    // count runs on for the whole test; callers compare it with an earlier reading.
    int progressWrites() { return writes_["GameData.dat"]; }
    // What a later launch reads back.
    static GameData::SaveGameData saved(const std::filesystem::path& dir) {
        // Saves are queued, so without the flush the file could still hold an older state than
        // memory.
        GameData::flushSaves();
        auto bytes = savetest::readBytes(dir / "GameData.dat");
        auto read = vastyn::SaveSerializer::readSaveGameData(bytes);
        EXPECT_TRUE(read.record);
        return read.record ? *read.record : GameData::SaveGameData{};
    }

    savetest::TempDir dir_;
    std::map<std::string, int> writes_;
};

TEST_F(HeroLevelTest, TheNeedGrowsBy600ALevelInSinglePrecision) {
    struct Case {
        int experiencePerLevel, level, need;
    };
    const Case cases[] = {
        {1000, 0, 0},
        {1000, 1, 600},
        {1000, 2, 1200},
        {1000, 3, 1800},
        {1000, 10, 6000},
        // 2^24 + 1 has no float: the half is taken of 2^24, so the need is one less
        // than in double precision (20132657).
        {2, 16777217, 20132656},
        // A level no file should hold still gives a need, not an overflow.
        {1000, 2147483647, 2147483647},
    };
    // The rate is a static field that the cases overwrite, so each one sets it before asking for
    // the need.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.experiencePerLevel) + " per level, level " +
                     std::to_string(c.level));
        VastynLevel::experiencePerLevel = c.experiencePerLevel;
        EXPECT_EQ(VastynLevel::NeedExperiencePerLevel(c.level), c.need);
    }
    VastynLevel::experiencePerLevel = 1000;
    // The next-level need is taken from the stored level: 4 * 600 = 2400.
    GameData::levelVastyn = 4;
    EXPECT_EQ(VastynLevel::NeedExperiencePerNextLevel(), 2400);
}

TEST_F(HeroLevelTest, SetExperienceCarriesTheSurplusAndWritesTheFileOnce) {
    struct Case {
        int level, experience, gain;
        int wantLevel, wantExperience;
    };
    const Case cases[] = {
        {1, 500, 1500, 3, 200},  // 2000: 600 to level 2, 1200 to level 3, 200 left
        {1, 0, 0, 1, 0},         // nothing changes, still written
        {1, 0, 600, 2, 0},       // exactly the need
        {1, 599, 0, 1, 599},
        {3, 100, 10000, 6, 2900},  // 10100 - 1800 - 2400 - 3000, and 2900 < 3600
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.experience) +
                     ", +" + std::to_string(c.gain));
        GameData::levelVastyn = c.level;
        GameData::experience = c.experience;
        // Taken afresh for each case, since the count carries over from the cases before.
        const int before = progressWrites();
        VastynLevel::SetExperience(c.gain);
        EXPECT_EQ(GameData::levelVastyn, c.wantLevel);
        EXPECT_EQ(GameData::experience, c.wantExperience);
        // What is left must not pay for another level: in the first case 200 is below the 1800
        // that level 3 asks for.
        EXPECT_LT(GameData::experience, VastynLevel::NeedExperiencePerNextLevel());
        // One write a call, whether it gains two levels, as in the first case, or none.
        EXPECT_EQ(progressWrites() - before, 1);
        const auto file = saved(dir_.path());
        EXPECT_EQ(file.dataLevelVastyn, c.wantLevel);
        EXPECT_EQ(file.dataExperience, c.wantExperience);
    }
}

// The fill is clamped to 0..1: 900 of 600 would be 1.5 and gives 1, and -5 gives 0. A need of 0
// gives 0 whatever the experience, so no division by zero reaches the bar.
TEST_F(HeroLevelTest, TheBarIsTheShareOfTheNeedAndEmptyWithoutOne) {
    EXPECT_FLOAT_EQ(VastynLevel::BarFill(0, 600), 0.0f);
    EXPECT_FLOAT_EQ(VastynLevel::BarFill(150, 600), 0.25f);
    EXPECT_FLOAT_EQ(VastynLevel::BarFill(0, 0), 0.0f) << "a need of 0 is an empty bar";
    EXPECT_FLOAT_EQ(VastynLevel::BarFill(50, 0), 0.0f);
    EXPECT_FLOAT_EQ(VastynLevel::BarFill(-5, 600), 0.0f);
    EXPECT_FLOAT_EQ(VastynLevel::BarFill(900, 600), 1.0f);
}

TEST_F(HeroLevelTest, TheBankSetsTheCountsTellsItsListenersAndWritesNothing) {
    vtest::Harness h;
    vastyn::Bank* bank = nullptr;
    h.buildScene([&](eng::Engine& e) {
        bank = &e.createObject("Main Camera").addComponent<vastyn::Bank>();
    });
    std::vector<std::string> heard;
    // The listener reads the count from GameData rather than from an argument, so "coins 250" is
    // heard only if the bank stores the count before it raises the event.
    bank->eventSetCoins.subscribe(
        [&] { heard.push_back("coins " + std::to_string(GameData::countCoins)); });
    bank->eventSetDetails.subscribe(
        [&] { heard.push_back("details " + std::to_string(GameData::countDetails)); });
    const int before = progressWrites();
    bank->SetCoins(250);
    bank->SetDetails(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 250", "details 7"}));
    EXPECT_EQ(progressWrites(), before) << "its callers write the file";
}

}  // namespace
