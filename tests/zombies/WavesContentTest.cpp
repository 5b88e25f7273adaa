// content/waves/: every shipped level's waves are sound and as the levels
// are meant to play, and each broken rule is an error naming the file, the
// wave and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ShippedZombies.hpp"
#include "house/LevelList.hpp"
#include "support/Errors.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombiesContent.hpp"

namespace {

namespace fs = std::filesystem;
// The wave paths in the level list are relative to this folder.
const fs::path kContent = VASTYN_CONTENT_DIR;

using vtest::joined;
using ztest::shippedZombies;

// Loads each level's waves against the shipped zombies, so a type name that zombies.json lacks
// would show up here as an error. The trace names the file a failed check belongs to.
TEST(WavesContent, EveryLevelHasSoundWavesPayingMoreAmmunitionAWave) {
    std::vector<std::string> errors;
    const vastyn::LevelList levels = vastyn::LevelList::load(kContent, errors);
    ASSERT_EQ(joined(errors), "");
    ASSERT_EQ(levels.levels.size(), 10u);
    const vastyn::ZombiesContent z = shippedZombies();
    for (size_t i = 0; i < levels.levels.size(); ++i) {
        const std::string file = levels.levels[i].waves;
        SCOPED_TRACE(file);
        const auto w = vastyn::WavesContent::load(kContent / file, file, &z, errors);
        EXPECT_EQ(joined(errors), "");
        // Must stop the test, not just report: front() below needs at least one wave.
        ASSERT_GE(w.waves.size(), 3u);
        EXPECT_EQ(w.types[0], "standard");
        EXPECT_EQ(w.coeffXpPerKill, 1);
        EXPECT_EQ(w.colorSortingOrder.size(), 3u);
        // The boss comes at the end of the fifth and the tenth level.
        EXPECT_EQ(bool(w.boss), i == 4 || i == 9);
        EXPECT_GE(w.waves.front().ammoChance, 40);
        for (size_t k = 1; k < w.waves.size(); ++k) {
            // A flat step passes only at 60, so 55, 60, 60 is accepted and 45, 45 is not.
            // Comparing floats exactly works because the chances are small whole numbers.
            const float step = w.waves[k].ammoChance - w.waves[k - 1].ammoChance;
            EXPECT_TRUE(step == 5 || (step == 0 && w.waves[k].ammoChance == 60))
                << "wave " << k << ": the chance rises 5 a wave, to 60";
        }
    }
    // Level 1 as the first level plays: six at most, three waves of 5, 8 and 12.
    const auto first = vastyn::WavesContent::load(kContent / "waves/level01.json", "", &z, errors);
    // The pool limits how many are out at once, not how many a wave has: in the wave of 12 the
    // later ones wait until corpses have gone back to the pool.
    EXPECT_EQ(first.pools, std::vector<int>{6});
    std::vector<int> counts;
    for (const auto& wave : first.waves) {
        // A wave's size is the sum over its entries, since several entries may share one type.
        int n = 0;
        for (const auto& e : wave.zombies) n += e.count;
        counts.push_back(n);
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 8, 12}));
}

// Small edits of a good file, each breaking one rule.
TEST(WavesContent, EachBrokenRuleNamesTheFileTheWaveAndTheEntry) {
    // Wave 1's entry 0 asks for exactly as many as wave 0's, the most it may. A spawner still
    // waiting when its wave ends goes on with the entry of the same index in the next wave, and a
    // greater count there would make it spawn zombies that no wave counts.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "types": ["standard", "fat"], "pools": [3, 1], "coeffXpPerKill": 1,
        "colorSortingOrder": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1]],
        "waves": [
          {"ammoChance": 40, "zombies": [{"type": 0, "count": 4, "interval": 2, "delay": 2}]},
          {"ammoChance": 45, "zombies": [{"type": 0, "count": 4, "interval": 2, "delay": 2},
                                         {"type": 1, "count": 1, "interval": 0, "delay": 9}]}],
        "boss": null, "ammoLifeTime": 20, "medKits": {"pool": 4, "timeLife": 10, "chance": 30}})");
    using Edit = std::function<void(nlohmann::json&)>;
    // One row of the table: a label for the trace, the edit made to a copy of the good file, and
    // how the first error must begin. An empty text means that no error may come.
    struct Case {
        const char* what;
        Edit edit;
        const char* says;
    };
    const Case cases[] = {
        {"the good file", [](auto&) {}, ""},
        {"a type zombies.json lacks", [](auto& j) { j["types"][1] = "giant"; },
         "w.json: types[1] names \"giant\", which zombies.json does not have"},
        {"a pool short", [](auto& j) { j["pools"].erase(1); },
         "w.json: pools must be one pool size per type (2)"},
        {"an entry of a type the file lacks",
         [](auto& j) { j["waves"][1]["zombies"][1]["type"] = 2; },
         "w.json: wave 1, entry 1: type must be the index of one of the file's types, 0 to 1"},
        {"an entry of none", [](auto& j) { j["waves"][0]["zombies"][0]["count"] = 0; },
         "w.json: wave 0, entry 0: count must be a whole number from 1 to 1000"},
        {"a carried spawner that would spawn again",
         [](auto& j) { j["waves"][1]["zombies"][0]["count"] = 5; },
         "w.json: wave 1, entry 0: count 5 is more than 4 of the same entry in wave 0"},
        {"a used type without a pool", [](auto& j) { j["pools"][1] = 0; },
         "w.json: wave 1, entry 1: type 1 has a pool of 0"},
        {"a chance over 100", [](auto& j) { j["waves"][0]["ammoChance"] = 120; },
         "w.json: wave 0: ammoChance must be a number from 0 to 100"},
        {"the boss's wave not the last",
         [](auto& j) {
             // The waves are numbered 0 and 1, so 1 is the only wave the boss may have.
             j["boss"] = {{"zombie", "boss"}, {"wave", 0}, {"door", "BossGate"}, {"delay", 10}};
         },
         "w.json: boss: wave 0 must be the last wave (1)"},
        {"type 0 in the boss's wave",
         [](auto& j) {
             // Here the boss's wave is the last, as it must be, so the error comes from that
             // wave's own entry of type 0.
             j["boss"] = {{"zombie", "boss"}, {"wave", 1}, {"door", "BossGate"}, {"delay", 10}};
         },
         "w.json: wave 1, entry 0: type 0 in the boss's wave"},
        {"a boss wave that does not exist",
         [](auto& j) {
             // Wave 4 is not the last wave either, but the first error has to say that it does not
             // exist.
             j["boss"] = {{"zombie", "boss"}, {"wave", 4}, {"door", "BossGate"}, {"delay", 10}};
         },
         "w.json: boss: wave 4 does not exist (the waves run from 0 to 1)"},
        {"two tints", [](auto& j) { j["colorSortingOrder"].erase(2); },
         "w.json: colorSortingOrder must be a list of 3 colours [r, g, b, a]"},
        {"no waves", [](auto& j) { j["waves"] = nlohmann::json::array(); },
         "w.json: waves must be a list of at least one wave"},
        {"a key the file does not know", [](auto& j) { j["waves"][0]["ammo"] = 40; },
         "w.json: wave 0: unknown key \"ammo\""},
        {"a missing key", [](auto& j) { j.erase("pools"); }, "w.json: missing key \"pools\""},
    };
    const vastyn::ZombiesContent z = shippedZombies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one edit from leaking into the next.
        nlohmann::json j = good;
        c.edit(j);
        std::vector<std::string> errors;
        // The edited file goes back to text so that it takes the parser's whole path. The parsed
        // waves are dropped, as only the errors matter here.
        vastyn::WavesContent::parse(j.dump(), "w.json", &z, errors);
        // The unedited file must give no errors, which shows that those of the other cases come
        // from their edits.
        if (!*c.says) {
            EXPECT_EQ(joined(errors), "");
            continue;
        }
        ASSERT_FALSE(errors.empty());
        // rfind from position 0 finds a match only at the very start, so this asks whether the
        // first error begins with the expected text. What follows it, and any later errors, are
        // left open.
        EXPECT_EQ(errors.front().rfind(c.says, 0), 0u) << joined(errors);
    }
    std::vector<std::string> errors;
    // The closing brace is the twelfth character, where a value or a closing bracket was due,
    // hence column 12. Text that cannot be parsed gives this one error and none about missing
    // keys.
    vastyn::WavesContent::parse("{\"waves\": [}", "w.json", &z, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("w.json: not valid JSON (line 1, column 12", 0), 0u) << errors[0];
}

}  // namespace
