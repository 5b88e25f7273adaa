// The pickups' content: each level's drop values in its waves file, the
// "pickups" section of tuning.json, the pickup layer, and every shipped level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "hero/HeroTuning.hpp"
#include "house/HouseTuning.hpp"
#include "house/LevelList.hpp"
#include "pickups/PickupsTuning.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/Harness.hpp"
#include "zombies/WavesContent.hpp"

namespace ptest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Reads a content file afresh from the content folder on each call, so a caller may break its copy
// freely. A file that can't be opened gives the parser empty input, which throws and ends the test
// instead of passing on a null value.
json shipped(const std::string& file) {
    json j;
    std::ifstream(std::string(VASTYN_CONTENT_DIR) + "/" + file) >> j;
    return j;
}

// Each mistake in a level's drop values names the file and the key.
TEST(PickupsContent, AWavesFilesDropValuesAreCheckedByKey) {
    // Each row breaks one thing in an otherwise shipped file. The wave number in a message is the
    // array index counted from 0, so a change to waves[1] is reported as "wave 1".
    struct Case {
        const char* what;
        // Edits the parsed file in place, hence the reference; a lambda taking the json by value
        // would leave the file unbroken and no error would come.
        std::function<void(json&)> change;
        const char* says;
    } cases[] = {
        {"no box life", [](json& j) { j.erase("ammoLifeTime"); },
         "waves/level01.json: missing key \"ammoLifeTime\""},
        {"a box that never lies", [](json& j) { j["ammoLifeTime"] = 0; },
         "waves/level01.json: ammoLifeTime must be a number above 0 and at most 600"},
        {"no kits", [](json& j) { j.erase("medKits"); },
         "waves/level01.json: missing key \"medKits\""},
        {"a pool of none", [](json& j) { j["medKits"]["pool"] = 0; },
         "waves/level01.json: medKits.pool must be a whole number from 1 to 100"},
        {"a kit that never lies", [](json& j) { j["medKits"]["timeLife"] = -1; },
         "waves/level01.json: medKits.timeLife must be a number above 0 and at most 600"},
        {"no chance", [](json& j) { j["medKits"]["chance"] = 0; },
         "waves/level01.json: medKits.chance must be a number above 0 and at most 100"},
        {"a chance past 100", [](json& j) { j["medKits"]["chance"] = 101; },
         "waves/level01.json: medKits.chance must be a number above 0 and at most 100"},
        {"a word for a key", [](json& j) { j["medKits"]["chanse"] = 30; },
         "waves/level01.json: medKits: unknown key \"chanse\""},
        {"an ammunition chance past 100", [](json& j) { j["waves"][1]["ammoChance"] = 120; },
         "waves/level01.json: wave 1: ammoChance must be a number from 0 to 100"},
        {"a wave without its ammunition chance", [](json& j) { j["waves"][2].erase("ammoChance"); },
         "waves/level01.json: wave 2: missing key \"ammoChance\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each row, so that one row's mistake can't show up in the next.
        json j = shipped("waves/level01.json");
        c.change(j);
        std::vector<std::string> errors;
        vastyn::WavesContent::parse(j.dump(), "waves/level01.json", nullptr, errors);
        // Stops before front() is called on an empty list. It also ends the whole test, so the
        // rows after a failing one don't run.
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared, so the broken key must be reported ahead of anything
        // else; text around the expected words is allowed.
        EXPECT_THAT(errors.front(), HasSubstr(c.says));
    }
}

TEST(PickupsContent, TheTuningSectionIsCheckedByKey) {
    // The numeric rows sit at or just past a limit: heals of 0 is one below the least, 1, and 0.5
    // is both below it and not whole.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* says;
    } cases[] = {
        {"no section", [](json& j) { j.erase("pickups"); },
         "tuning.json: missing section \"pickups\""},
        {"a standard kit that heals nothing",
         [](json& j) { j["pickups"]["standartMedKit"]["heals"] = 0; },
         "tuning.json: pickups.standartMedKit.heals must be a whole number from 1 to 10000"},
        {"a small kit that heals half a point",
         [](json& j) { j["pickups"]["smallMedKit"]["heals"] = 0.5; },
         "tuning.json: pickups.smallMedKit.heals must be a whole number from 1 to 10000"},
        {"a flat trigger",
         [](json& j) {
             // The braces make a json array of two numbers, since the first element isn't a key
             // and value pair. The width, 0.8, is in range, so the height of 0 alone causes the
             // error.
             j["pickups"]["ammoBox"]["trigger"] = {0.8, 0};
         },
         "tuning.json: pickups.ammoBox.trigger must be [width, height], each above 0 and at most 10"},
        {"a bonus without a name", [](json& j) { j["pickups"]["firstBonusMedKit"]["name"] = ""; },
         "tuning.json: pickups.firstBonusMedKit.name must be a name"},
        {"a bonus of no kits", [](json& j) { j["pickups"]["firstBonusMedKit"]["medKits"] = 0; },
         "tuning.json: pickups.firstBonusMedKit.medKits must be a whole number from 1 to 1000"},
        {"an unknown key", [](json& j) { j["pickups"]["bigMedKit"] = json::object(); },
         "tuning.json: pickups: unknown key \"bigMedKit\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole tuning file is parsed, not just the pickups section, so the row that erases
        // the section still leaves a valid json document.
        json j = shipped("tuning.json");
        c.change(j);
        std::vector<std::string> errors;
        vastyn::PickupsTuning::parse(j.dump(), "tuning.json", errors);
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.front(), HasSubstr(c.says));
    }
}

// Pins exact values, where the parser checks only ranges: a standard kit healing 60 would load
// without an error and fail here.
TEST(PickupsContent, TheShippedTuningHealsAndGivesAsDesigned) {
    std::vector<std::string> errors;
    const auto t = vastyn::PickupsTuning::load(std::string(VASTYN_CONTENT_DIR) + "/tuning.json",
                                               "tuning.json", errors);
    // The message after << is built only when the check fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(t.standartMedKitHeals, 50);
    EXPECT_EQ(t.smallMedKit.heals, 6);
    EXPECT_EQ(t.firstBonusMedKit.name, "FirstBonusMedKit");
    EXPECT_EQ(t.firstBonusMedKit.medKits, 3);
}

// The pickup layer meets the hero's three feet layers and his body, nothing
// else; zombie feet, on the hero's feet layers, are kept off by their group.
TEST(PickupsContent, OnlyTheHeroReachesThePickupLayer) {
    // Both loads add to this one list, so the single check below covers the two files before their
    // layers are used.
    std::vector<std::string> errors;
    const auto house = vastyn::HouseTuning::load(std::string(VASTYN_CONTENT_DIR) + "/tuning.json",
                                                 "tuning.json", errors);
    const auto hero = vastyn::HeroTuning::load(std::string(VASTYN_CONTENT_DIR) + "/hero.json",
                                               "hero.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    vtest::Harness h;
    eng::PhysicsWorld& world = eng::PhysicsWorld::install(h.engine());
    house.applyLayers(world);
    // The hero's layers are applied with the house's layer numbers, and both go in before the
    // collision table is read.
    hero.applyLayers(world, house.physicsLayers);
    const auto& l = house.physicsLayers;
    // Goes through layers 0 to 31, the pickup layer itself among them, so a layer switched on by
    // mistake is named in the failure.
    for (int other = 0; other < 32; ++other) {
        const bool hers = other == l.feetOnFloor || other == l.feetOnLowerRamp ||
                          other == l.feetOnUpperRamp || other == hero.hero.contactLayer;
        EXPECT_EQ(world.layerCollision(l.pickup, other), hers) << "layer " << other;
    }
    // The loop above looks at layers only and would pass with this pair of groups switched on, so
    // the pair needs its own check.
    EXPECT_FALSE(world.groupCollision(vastyn::HouseTuning::kGroupZombies,
                                      vastyn::HouseTuning::kGroupHeroZones));
}

// Every level the game ships drops by the rules: a chance from 0 to 100 for
// each of its waves (the shipped ones 40 to 60), boxes that lie 20 s, four
// kits that lie 10 s at a chance of 30.
TEST(PickupsContent, EveryShippedLevelHasItsDrops) {
    std::vector<std::string> errors;
    const auto levels = vastyn::LevelList::load(VASTYN_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // With no levels the loop below would check nothing and the test would pass.
    ASSERT_FALSE(levels.levels.empty());
    for (const auto& level : levels.levels) {
        SCOPED_TRACE(level.waves);
        // The level's waves path serves twice: joined to the content folder to open the file, and
        // alone as the name given in messages.
        const auto w = vastyn::WavesContent::load(
            std::string(VASTYN_CONTENT_DIR) + "/" + level.waves, level.waves, nullptr, errors);
        // The list is shared by all the levels, but the test ends at the first error, so each load
        // starts with it empty.
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_FALSE(w.waves.empty());
        for (size_t i = 0; i < w.waves.size(); ++i) {
            // Narrower than the parser's 0 to 100: a wave with a chance of 35 loads without an
            // error but fails here.
            EXPECT_GE(w.waves[i].ammoChance, 40) << "wave " << i;
            EXPECT_LE(w.waves[i].ammoChance, 60) << "wave " << i;
        }
        // These four must be the same in every level, so a level meant to differ needs this test
        // changed with it.
        EXPECT_EQ(w.ammoLifeTime, 20);
        EXPECT_EQ(w.medKits.pool, 4);
        EXPECT_EQ(w.medKits.timeLife, 10);
        EXPECT_EQ(w.medKits.chance, 30);
    }
}

}  // namespace
}  // namespace ptest
