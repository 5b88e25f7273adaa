/*
 * Checks the workshop part of weapons.json in two ways. The shipped file must load without errors
 * and hold the agreed prices, hero levels and totals. Then damaged copies of it, each with one
 * change, must be refused with an exact message. The weapons are read before the workshop in both
 * tests, because the workshop's parser takes them as input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/WorkshopContent.hpp"
#include "support/Errors.hpp"
#include "weapons/WeaponsContent.hpp"

namespace vtest {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = VASTYN_CONTENT_DIR;

// Takes the file character by character, white space included; a file that cannot be opened gives
// an empty string.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using vtest::joined;

TEST(WorkshopContent, TheShippedCatalogueIsSound) {
    std::vector<std::string> errors;
    // Both loads add to the same error list, so the one check below covers them together and
    // prints whatever was found.
    const auto weapons =
        vastyn::WeaponsContent::load(kContent / "weapons.json", "weapons.json", errors);
    const auto c =
        vastyn::WorkshopContent::load(kContent / "weapons.json", "weapons.json", weapons, errors);
    EXPECT_EQ(joined(errors), "");
    // Five classes with three levels each.
    ASSERT_EQ(c.weapons.size(), 15u);
    EXPECT_EQ(c.maxLevelWeapon, 2);
    EXPECT_EQ(c.countActiveImage, 8);
    // Level 1 and 2 prices and hero levels by class, and the module price by level.
    const int price[3][5] = {
        {0, 0, 0, 0, 0}, {350, 500, 550, 700, 900}, {1500, 1800, 2000, 2400, 2800}};
    const int hero[3][5] = {{1, 1, 1, 1, 1}, {2, 3, 3, 4, 5}, {6, 7, 7, 8, 9}};
    for (const auto& w : c.weapons) {
        SCOPED_TRACE(w.id);
        // The tables are indexed by level, then class: weapon 111, level 1 of class 1, costs 500
        // and needs hero level 3.
        EXPECT_EQ(w.price, price[w.level][w.weaponClass]);
        EXPECT_EQ(w.heroLevel, hero[w.level][w.weaponClass]);
        EXPECT_EQ(w.owned, w.level == 0);
        EXPECT_EQ(w.prices, std::vector<int>(4, w.level == 0 ? 4 : w.level == 1 ? 8 : 14));
    }
    // The economy as a whole: each tier's weapons and every module together.
    int tier[3] = {0, 0, 0}, modules = 0;
    for (const auto& w : c.weapons) {
        tier[w.level] += w.price;
        for (int p : w.prices) modules += p;
    }
    // 350 + 500 + 550 + 700 + 900.
    EXPECT_EQ(tier[1], 3000);
    EXPECT_EQ(tier[2], 10500);
    // Five classes with four modules at 4, 8 and 14 for the three levels: 5 * 4 * 26 = 520.
    EXPECT_EQ(modules, 520);
    // The values stand in the order damage, fire rate, spread, magazine; a negative third value
    // narrows the spread.
    EXPECT_EQ(c.find(100)->values, (std::vector<int>{8, 30, -6, 4}));
    EXPECT_EQ(c.find(142)->values, (std::vector<int>{60, 10, -1, 2}));
}

TEST(WorkshopContent, EachFaultNamesTheWeaponAndTheKey) {
    const std::string shipped = readText(kContent / "weapons.json");
    std::vector<std::string> ignored;
    const auto weapons = vastyn::WeaponsContent::parse(shipped, "weapons.json", ignored);
    // The shipped weapons must parse cleanly, or an error in the cases below could not be put down
    // to the change made there.
    ASSERT_TRUE(ignored.empty());
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        std::string error;
    };
    // The explicit reference return lets a case edit the document itself; a plain auto would
    // return a copy and the change would be lost. An id that is not found throws instead of
    // running off the end.
    auto weapon = [](nlohmann::json& doc, int id) -> nlohmann::json& {
        for (auto& w : doc["weapons"])
            if (w["id"] == id) return w["workshop"];
        throw std::runtime_error("no weapon");
    };
    const Case cases[] = {
        {"a spread below nothing",
         [&](nlohmann::json& d) { weapon(d, 140)["modules"]["values"][2] = -4; },
         "weapons.json: weapon 140.workshop.modules.values[2]: takes the spread of 3 below 0"},
        {"three modules", [&](nlohmann::json& d) { weapon(d, 110)["modules"]["prices"].erase(3); },
         "weapons.json: weapon 110.workshop.modules.prices: must list 4 modules (damage, fire "
         "rate, spread, magazine), each a price in details from 0 to 1000000"},
        {"no weapon chosen for a class",
         [&](nlohmann::json& d) { weapon(d, 120)["selected"] = false; },
         "weapons.json: class 2 has 0 weapons owned and selected on a first launch; it needs "
         "exactly one"},
        {"two chosen",
         [&](nlohmann::json& d) {
             // Both flags are needed: selected without owned is a different fault, which has its
             // own case below.
             weapon(d, 131)["owned"] = true;
             weapon(d, 131)["selected"] = true;
         },
         "weapons.json: class 3 has 2 weapons owned and selected on a first launch; it needs "
         "exactly one"},
        {"chosen, not owned", [&](nlohmann::json& d) { weapon(d, 101)["selected"] = true; },
         "weapons.json: weapon 101.workshop: is selected but not owned"},
        {"a negative price", [&](nlohmann::json& d) { weapon(d, 101)["price"] = -1; },
         "weapons.json: weapon 101.workshop.price: must be a whole number from 0 to 1000000000, "
         "not -1"},
        {"an unknown key", [&](nlohmann::json& d) { weapon(d, 101)["cost"] = 1; },
         "weapons.json: weapon 101.workshop: unknown key \"cost\""},
        {"no workshop", [&](nlohmann::json& d) { d.erase("workshop"); },
         "weapons.json: \"workshop\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so no change carries over into the next.
        nlohmann::json doc = nlohmann::json::parse(shipped);
        c.change(doc);
        std::vector<std::string> errors;
        vastyn::WorkshopContent::parse(doc.dump(), "weapons.json", weapons, errors);
        // Stops here if nothing was reported, as front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared; the full list is printed on a mismatch.
        EXPECT_EQ(errors.front(), c.error) << joined(errors);
    }
}

}  // namespace
}  // namespace vtest
