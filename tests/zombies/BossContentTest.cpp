// A waves file's boss against zombies.json and its house: what a designer is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ShippedZombies.hpp"
#include "house/HouseMap.hpp"
#include "house/HouseMapLoader.hpp"
#include "support/Errors.hpp"
#include "zombies/BossDoorCheck.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombiesContent.hpp"

namespace {

namespace fs = std::filesystem;
// VASTYN_CONTENT_DIR is a macro that must be defined when this file is compiled; the tests read
// the real content under it, so editing a shipped waves or house file can change their outcome.
const fs::path kContent = VASTYN_CONTENT_DIR;

using vtest::joined;
using ztest::shippedZombies;

// Returned by value, so a caller may edit its copy freely. A file that can't be opened leaves
// nothing to read, and the JSON library then throws instead of handing back an empty document.
nlohmann::json shippedWaves(const char* file) {
    nlohmann::json j;
    std::ifstream(kContent / "waves" / file) >> j;
    return j;
}

// The shipped bosses come on their levels' last waves by their houses' gates,
// far enough out for the level's music to fade first.
TEST(BossContent, TheShippedBossesAreSound) {
    const vastyn::ZombiesContent z = shippedZombies();
    for (const auto& [waves, house] : {std::pair{"level05.json", "05_manor.tmj"},
                                       std::pair{"level10.json", "10_fortress.tmj"}}) {
        SCOPED_TRACE(waves);
        // One list gathers the complaints of both loaders and the door check, so the single
        // comparison below covers all three; it is fresh for each pair.
        std::vector<std::string> errors;
        const auto w = vastyn::WavesContent::load(kContent / "waves" / waves, waves, &z, errors);
        const auto map = vastyn::HouseMapLoader::load(kContent / "houses" / house, house, errors);
        vastyn::checkBossDoor(w, waves, z, map, house, errors);
        EXPECT_EQ(joined(errors), "");
        // Guards the dereference below: without a boss the test ends here, and a pair still to
        // come is not tried.
        ASSERT_TRUE(w.boss);
        // Waves count from 0, so in a file of ten waves the last is number 9.
        EXPECT_EQ(w.boss->wave, static_cast<int>(w.waves.size()) - 1);
    }
}

// Each case spoils one entry of a shipped file and looks for the message that names it.
TEST(BossContent, ABossEntryNamesABossAndATypeNeverIsOne) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* error;
    };
    const Case cases[] = {
        {"an ordinary zombie as the boss", [](auto& j) { j["boss"]["zombie"] = "fat"; },
         "waves/level05.json: boss.zombie must be a zombie whose body is \"boss\", not \"fat\" "
         "(\"fat\")"},
        {"a boss as a type", [](auto& j) { j["types"][1] = "boss"; },
         "waves/level05.json: types[1] names \"boss\", a boss: a boss comes as the file's "
         "\"boss\", not as a type"},
        {"a wave that is not there", [](auto& j) { j["boss"]["wave"] = 9; },
         "waves/level05.json: boss: wave 9 does not exist"},
    };
    const vastyn::ZombiesContent z = shippedZombies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so one case's edit can't leak into the next.
        nlohmann::json j = shippedWaves("level05.json");
        c.change(j);
        std::vector<std::string> errors;
        // The edited document goes back to text because parse takes text; its result is dropped,
        // as only the errors matter here.
        vastyn::WavesContent::parse(j.dump(), "waves/level05.json", &z, errors);
        // A search, not an equality: further messages caused by the same edit don't fail the case.
        EXPECT_NE(joined(errors).find(c.error), std::string::npos) << joined(errors);
    }
}

// The door a boss names: one of the house's, a boss door, not a hatch, and far
// enough from its spawn point: |offset| / walking speed at least 2 s.
TEST(BossContent, TheBossDoorIsTheHousesBossGateFarEnoughOut) {
    struct Case {
        const char* what;
        std::function<void(vastyn::HouseMap::Door&, vastyn::WavesContent::Boss&)> change;
        const char* error;  // empty: sound
    };
    // The limit itself is accepted: 4 units at 2 units/s take exactly 2 s. At 3.5 units the walk
    // is 1.75 s, or 112 px at 32 px a unit, hence the 128 px asked for.
    const Case cases[] = {
        {"4 units out at 2 u/s", [](auto& d, auto&) { d.spawnOffset = -4; }, ""},
        {"a door of another name", [](auto&, auto& b) { b.door = "Gate"; },
         "waves/level05.json: boss: door \"Gate\" is not a Door of houses/test.tmj"},
        {"an ordinary door", [](auto& d, auto&) { d.boss = false; },
         "waves/level05.json: boss: door \"BossGate\" (houses/test.tmj, object 7) is not a boss "
         "door; give it the property boss, so that ordinary zombies leave it to him"},
        {"a hatch", [](auto& d, auto&) { d.fall = true; },
         "waves/level05.json: boss: door \"BossGate\" (houses/test.tmj, object 7) is a falling "
         "door; the boss walks in by a door on the floor"},
        {"too near", [](auto& d, auto&) { d.spawnOffset = -3.5f; },
         "waves/level05.json: boss: door \"BossGate\" (houses/test.tmj, object 7): the boss walks "
         "112 px from its spawn point to it, 1.75 s at 2 units/s; the level's music takes 2 s to "
         "fade and would stop the boss's as it starts: make spawnOffset at least 128 px"},
    };
    const vastyn::ZombiesContent z = shippedZombies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vastyn::HouseMap map;
        vastyn::HouseMap::Door door;
        door.id = 7;
        door.name = "BossGate";
        door.boss = true;
        // Sound as it stands, 4.5 / 2 = 2.25 s, so a complaint can only come from the case's own
        // edit.
        door.spawnOffset = -4.5f;
        vastyn::WavesContent w;
        w.boss = vastyn::WavesContent::Boss{"boss", 0, "BossGate", 10};
        c.change(door, *w.boss);
        // Added after the change, because the vector stores a copy and a later edit to door would
        // not reach the map.
        map.doors.push_back(door);
        std::vector<std::string> errors;
        vastyn::checkBossDoor(w, "waves/level05.json", z, map, "houses/test.tmj", errors);
        // An empty string marks a sound case. Otherwise the whole text must match, with one
        // newline closing the message, so a second error would fail it.
        if (*c.error == 0)
            EXPECT_EQ(joined(errors), "");
        else
            EXPECT_EQ(joined(errors), std::string(c.error) + "\n");
    }
}

}  // namespace
