/*
 * Checks how texts are looked up by language and key, how tables are read from JSON files and how
 * the starting language is chosen. Lookup falls back in steps, from the current language to
 * English and then to the key itself, and the tests give it small tables made in code to reach
 * each step. Others read the shipped tables or write broken ones to a temporary folder. The last
 * test goes on to build whole platform stacks, to see a configured language accepted or refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/PlatformFixture.hpp"
#include "platform/services/Localization.hpp"

TEST(Localization, CurrentLanguageThenEnglishThenTheKeyItselfLoggedOnce) {
    eng::Localization l;
    l.setTable("EN", {{"Level0", "Level 1"}, {"NeedLvl", "Needs level"}});
    l.setTable("RU", {{"Level0", "Уровень 1"}});
    // Starts capturing before the first lookup, so the count below covers all five cases.
    eng::LogCapture log;
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"RU", "Level0", "Уровень 1"},
        {"RU", "NeedLvl", "Needs level"},  // missing in Russian: English
        {"DE", "Level0", "Level 1"},       // no German table at all
        {"EN", "Level0", "Level 1"},
        {"RU", "WeaponStatAmmo", "WeaponStatAmmo"},  // nowhere: the key
    };
    for (const Case& c : cases) {
        // A language without a table, such as DE, is accepted here; its lookups go on to English.
        l.setLanguage(c.language);
        EXPECT_EQ(l.text(c.key), c.text) << c.language << " " << c.key;
    }
    // Falling back to English is silent. The single line comes from the key that no table has.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("WeaponStatAmmo"));
    l.text("WeaponStatAmmo");
    EXPECT_EQ(log.lines().size(), 1u) << "one line per missing key";
}

// The shipped tables load, and every key has its text in every language.
TEST(Localization, TheGamesTablesLoadAndEveryKeyIsInEveryLanguage) {
    const auto dir = std::filesystem::path(VASTYN_CONTENT_DIR) / "strings";
    eng::Localization l;
    l.loadDirectory(dir);
    ASSERT_TRUE(l.hasLanguage("EN"));
    ASSERT_TRUE(l.hasLanguage("RU"));
    // Reads the keys straight from the file. Asking Localization instead would hide a missing key
    // behind the English text.
    auto keys = [&](const std::string& code) {
        std::ifstream in(dir / (code + ".json"));
        std::set<std::string> out;
        const nlohmann::json table = nlohmann::json::parse(in);
        for (auto it = table.begin(); it != table.end(); ++it) out.insert(it.key());
        return out;
    };
    const auto en = keys("EN");
    // Whole sets are compared, so a key that exists in another language but not in EN fails as
    // well as a missing one.
    for (const std::string& code : l.languages())
        EXPECT_EQ(keys(code), en) << code << " has other keys than EN";
}

TEST(Localization, BrokenTablesAreErrorsNamingTheFileAndTheKey) {
    vtest::TempDir dir;
    struct Case {
        const char* json;
        // A word the message must contain: the key for a value that is not text, "object" for a
        // table that is a list, "JSON" for a file that breaks off.
        const char* mentions;
    } cases[] = {
        {R"({"Level0": 5})", "Level0"},
        {R"(["Level0"])", "object"},
        {R"({"Level0": )", "JSON"},
    };
    for (const Case& c : cases) {
        auto file = dir.path() / "XX.json";
        // The cases share one file, which is emptied on opening. The temporary stream closes at
        // the end of this statement, so the text is on disk before loadTable reads it.
        std::ofstream(file) << c.json;
        eng::Localization l;
        try {
            l.loadTable("XX", file);
            // Reached when loadTable does not throw. It records a failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const eng::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(Localization, TheLanguageIsTheSystemsFirstWithATableElseEnglishOrTheOneAskedFor) {
    eng::Localization l;
    l.setTable("EN", {{"Play", "Play"}});
    l.setTable("RU", {{"Play", "Играть"}});
    // DE has no table and is passed over, so RU wins although EN is in the list too. With no match
    // at all the answer is EN, not just any loaded language.
    EXPECT_EQ(l.firstWithTable({"DE", "RU", "EN"}), "RU");
    EXPECT_EQ(l.firstWithTable({"EN", "RU"}), "EN");
    EXPECT_EQ(l.firstWithTable({"FR"}), "EN");
    EXPECT_EQ(l.firstWithTable({}), "EN") << "the system says nothing";
    for (const std::string& code : eng::Localization::systemLanguages()) {
        EXPECT_FALSE(code.empty());
        // Table names are upper case, so a code in lower case would not match one. The cast is
        // needed because islower is undefined for negative char values.
        for (char ch : code) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << code;
    }

    const auto strings = std::filesystem::path(VASTYN_CONTENT_DIR) / "strings";
    vtest::Harness h;
    auto config = vtest::headlessConfig(64, 36);
    config.stringsDir = strings;
    config.language = "RU";
    eng::PlatformStack stack(h.engine(), config);
    EXPECT_EQ(stack.strings().language(), "RU");
    EXPECT_EQ(stack.strings().text("PlayLevel"), "Играть");

    // A second engine, since the first one already carries a stack.
    vtest::Harness other;
    config.language = "XX";
    try {
        eng::PlatformStack bad(other.engine(), config);
        FAIL() << "a language without a table";
    } catch (const std::runtime_error& e) {
        // The message has to quote the language asked for and list the ones there are, so that a
        // wrong setting can be corrected from the text alone.
        EXPECT_NE(std::string(e.what()).find("'XX'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("EN, RU"), std::string::npos) << e.what();
    }
}
