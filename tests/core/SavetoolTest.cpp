/*
 * Runs the savetool program through the shell and checks its exit code and printed text, mostly on
 * files placed in a temporary folder. The dump, write and check commands are compared with the
 * reference files and with one another. One test calls the JSON conversion directly, to pin down
 * where a decimal leaves the range of a float.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "SaveJson.hpp"
#include "SaveTestFiles.hpp"

namespace {

using namespace savetest;
using ::testing::HasSubstr;
using Json = vastyn::SaveJson::Json;

struct Run {
    // The exit code, or -1 if the process did not exit normally, which matches none of the codes
    // the tests expect.
    int code;
    std::string out;
};

Run savetool(const std::string& args) {
    // SAVETOOL must be defined as a string with the program's path. Standard error is folded into
    // the same pipe, so out holds error messages as well as results.
    const std::string command = std::string(SAVETOOL) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    // Reads to the end before pclose, so output longer than the buffer is kept whole and the
    // program is not left blocked on a full pipe.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Keeps the shell from splitting or expanding a path. It works for paths that contain no single
// quote themselves.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

TEST(Savetool, DumpsAFileInTheShapeOfExpectedJson) {
    VASTYN_NEEDS_TESTDATA();
    auto run = savetool("dump " + quoted(kSaves / "mid-game" / "MySaveViewAds.dat"));
    ASSERT_EQ(run.code, 0) << run.out;
    std::ifstream in(kSaves / "mid-game" / "expected.json");
    // A dump is the bare entry for one file, without the "files" object around it. Parsing both
    // sides makes spacing irrelevant.
    EXPECT_EQ(Json::parse(run.out), Json::parse(in).at("files").at("MySaveViewAds.dat"));
}

TEST(Savetool, WritesTheFilesOfAnExpectedJson) {
    VASTYN_NEEDS_TESTDATA();
    TempDir out;
    auto run = savetool("write " + quoted(kSaves / "mid-game" / "expected.json") + " " +
                        quoted(out.path()));
    ASSERT_EQ(run.code, 0) << run.out;
    for (const char* f : kFiles) EXPECT_EQ(readBytes(out / f), reference("mid-game", f)) << f;
}

TEST(Savetool, ChecksEachFileAsTheGameLoadsIt) {
    VASTYN_NEEDS_TESTDATA();
    TempDir dir;
    writeBytes(dir / "GameData.dat", reference("mid-game", "GameData.dat"));
    auto views = reference("mid-game", "MySaveViewAds.dat");
    // Cuts the file to 2304 bytes, so it still starts like a save but ends too early.
    views.resize(0x900);
    writeBytes(dir / "MySaveViewAds.dat", views);
    // The content does not matter here, since the expected message reports only that such a copy
    // is present.
    writeBytes(dir / "MySaveViewAds.dat.corrupt", {1});
    auto run = savetool("check " + quoted(dir.path()));
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.out, HasSubstr("GameData.dat: sound\n"));
    EXPECT_THAT(run.out, HasSubstr("MySaveDataSettings.dat: missing\n"));
    EXPECT_THAT(run.out, HasSubstr("MySaveViewAds.dat: damaged: at offset 0x"));
    EXPECT_THAT(run.out, HasSubstr("MySaveViewAds.dat.corrupt holds an earlier damaged copy"));

    // One sound file, two missing ones and the leftover .corrupt copy give exit code 0, so only
    // the damaged file had caused the 1.
    fs::remove(dir / "MySaveViewAds.dat");
    EXPECT_EQ(savetool("check " + quoted(dir.path())).code, 0);
}

// Values at the edges of what the files hold, in the shape dump prints.
const char* const kExtremes = R"({"files": {
  "GameData.dat": {"class": "GameData+SaveGameData", "value": {
    "dataCurrentPassedLevel": 2147483647, "dataCoins": -2147483648, "dataDetails": 0,
    "dataLevelVastyn": -1, "dataExperience": 2147483647, "dataCountKill": -2147483648,
    "dataCountHeadshot": 1, "dataCountStandartMedKit": 0,
    "dataLevelsInfo": {"capacity": 8, "version": 2147483647, "items": [
      {"isFirstGame": true, "countStars": -2147483648, "headshots": 2147483647, "time": 3.4028235e+38},
      {"isFirstGame": false, "countStars": 0, "headshots": 0, "time": -3.4028235e+38},
      {"isFirstGame": false, "countStars": 0, "headshots": 0, "time": 1e-45},
      {"isFirstGame": false, "countStars": 0, "headshots": 0, "time": -1e-45},
      {"isFirstGame": false, "countStars": 0, "headshots": 0, "time": 1.1754944e-38},
      {"isFirstGame": false, "countStars": 0, "headshots": 0, "time": -0.0},
      {"isFirstGame": false, "countStars": 0, "headshots": 0, "time": "NaN"},
      null]},
    "dataDictionaryWeapons": {"hashSize": 3, "version": 1, "entries": [
      [-2147483648, {"buy": true, "selected": true, "modules": [], "eliteStatus": true, "locked": true}]]},
    "dataListGameBonus": {"capacity": 3, "version": 0, "items": ["", null, "LONG"]}}},
  "MySaveDataSettings.dat": {"class": "GameData+SaveDataSettings", "value": {
    "dataLanguage": "", "dataVolumeGeneral": "-Infinity", "dataVolumeMusic": 16777216}},
  "MySaveViewAds.dat": {"class": "GameData+SaveDataViewAds", "value": {
    "dataDictionaryLastSaveTime": {"hashSize": 3, "version": 2, "entries": [["", "LONG"], ["k", null]]},
    "dataDictionaryCurrentView": {"hashSize": 3, "version": 1, "entries": [["", 2147483647]]}}}
}})";

// dump, write what it printed, dump again: the same JSON, for the reference
// files and for the extremes (the largest float's shortest text lies just
// past it when read as a double, and must still read back as that float).
TEST(Savetool, DumpWriteDumpGivesBackTheSameJson) {
    TempDir dir;
    std::string extremes = kExtremes;
    // Longer than the 4096-byte read buffer, and long enough to need two bytes for its length in
    // the save format, where one byte reaches only to 127.
    const std::string longText(5000, 'x');
    // Replaces both places that hold LONG, one in a list and one in a map. The loop ends because
    // the new text contains only x's.
    for (size_t at; (at = extremes.find("LONG")) != std::string::npos;)
        extremes.replace(at, 4, longText);
    writeBytes(dir / "extremes.json", {extremes.begin(), extremes.end()});
    ASSERT_EQ(
        savetool("write " + quoted(dir / "extremes.json") + " " + quoted(dir / "extremes")).code,
        0);

    std::vector<fs::path> files;
    for (const char* set : kSets)
        for (const char* f : kFiles) files.push_back(kSaves / set / f);
    for (const char* f : kFiles) files.push_back(dir / "extremes" / f);
    // For each file, the text of the first dump is the only input to the write, so whatever the
    // dump leaves out is lost and shows up below.
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        auto first = savetool("dump " + quoted(file));
        ASSERT_EQ(first.code, 0) << first.out;
        writeBytes(dir / "dump.json", {first.out.begin(), first.out.end()});
        auto written = savetool("write " + quoted(dir / "dump.json") + " " + quoted(dir / "again"));
        ASSERT_EQ(written.code, 0) << written.out;
        auto second = savetool("dump " + quoted(dir / "again" / file.filename()));
        ASSERT_EQ(second.code, 0) << second.out;
        // Compares the printed text itself, so a number printed in a different but equal form also
        // fails.
        EXPECT_EQ(second.out, first.out);
        EXPECT_EQ(readBytes(dir / "again" / file.filename()), readBytes(file))
            << "the same bytes, too";
    }
    // The round trip would also pass if a value were altered the same way in both dumps, so the
    // printed extremes are checked as text too.
    const std::string gameData = savetool("dump " + quoted(dir / "extremes" / "GameData.dat")).out;
    for (const char* shown : {"3.4028235e+38", "-3.4028235e+38", "1e-45", "1.1754944e-38", "-0.0",
                              "\"NaN\"", "2147483647", "-2147483648"})
        EXPECT_THAT(gameData, HasSubstr(shown));
    EXPECT_THAT(gameData, HasSubstr(longText));
}

// A decimal is out of a Single's range only where it rounds to infinity.
TEST(Savetool, ADecimalThatRoundsToAFiniteFloatIsThatFloat) {
    // The largest float is about 3.40282347e+38, and decimals round to infinity from about
    // 3.40282357e+38. So 3.40282356e+38 is accepted and 3.4028236e+38 is not. At the small end,
    // 1e-50 and -7e-46 lie below half the smallest float, about 7.006e-46, and round to zero,
    // which is finite.
    struct Case {
        const char* value;
        bool accepted;
    } cases[] = {{"3.4028235e+38", true}, {"3.40282356e+38", true}, {"3.4028236e+38", false},
                 {"-3.5e+38", false},     {"1e-50", true},          {"-7e-46", true}};
    for (const Case& c : cases) {
        // The decimal is pasted in as text, so the JSON parser sees the digits exactly as listed.
        const Json entry =
            Json::parse(std::string(R"({"class": "GameData+SaveDataSettings", "value":
            {"dataLanguage": null, "dataVolumeGeneral": 0, "dataVolumeMusic": )") +
                        c.value + "}}");
        if (c.accepted) {
            EXPECT_NO_THROW(vastyn::SaveJson::fromJson("MySaveDataSettings.dat", entry)) << c.value;
        } else {
            try {
                vastyn::SaveJson::fromJson("MySaveDataSettings.dat", entry);
                // Reached only if the conversion returned without throwing.
                ADD_FAILURE() << c.value << " was accepted";
            } catch (const vastyn::SaveJson::Error& e) {
                EXPECT_THAT(e.what(), HasSubstr("dataVolumeMusic: out of the Single range"))
                    << c.value;
            }
        }
    }
}

// Separates the two failure codes: 2 for a command line that cannot be used, 1 for a file that
// cannot be processed.
TEST(Savetool, ReportsBadInputAndBadUsage) {
    TempDir dir;
    // The text stops inside a string, so parsing fails before any value is looked at.
    writeBytes(dir / "bad.json", {'{', '"', 'f'});
    const std::string badValue =
        R"({"files": {"MySaveDataSettings.dat": {"class": "GameData+SaveDataSettings",
            "value": {"dataLanguage": "EN", "dataVolumeGeneral": "loud", "dataVolumeMusic": 1}}}})";
    writeBytes(dir / "value.json", {badValue.begin(), badValue.end()});
    // The name points outside the output folder. It must be refused as not being one of the save
    // files, before its value counts.
    const std::string badName =
        R"({"files": {"../GameData.dat": {"class": "GameData+SaveGameData", "value": {}}}})";
    writeBytes(dir / "name.json", {badName.begin(), badName.end()});
    writeBytes(dir / "GameData.dat", {0, 1, 2});

    struct Case {
        std::string args;
        int code;
        const char* says;
    } cases[] = {
        {"", 2, "usage"},
        {"dump", 2, "usage"},
        {"frobnicate x", 2, "usage"},
        {"check " + quoted(dir / "bad.json"), 2, "not a directory"},
        {"dump " + quoted(dir / "none.dat"), 1, "none.dat"},
        {"dump " + quoted(dir / "GameData.dat"), 1, "is damaged: at offset 0x"},
        {"write " + quoted(dir / "bad.json") + " " + quoted(dir / "out"), 1, "not valid JSON"},
        {"write " + quoted(dir / "value.json") + " " + quoted(dir / "out"), 1,
         "files.MySaveDataSettings.dat.value.dataVolumeGeneral: expected a number"},
        {"write " + quoted(dir / "name.json") + " " + quoted(dir / "out"), 1, "not a save file"},
    };
    for (const auto& c : cases) {
        auto run = savetool(c.args);
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.out;
        EXPECT_THAT(run.out, HasSubstr(c.says)) << c.args;
    }
    // The three failing writes all name this folder, so its absence shows that input is checked
    // before anything is created.
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "GameData.dat.tmp"));
}

}  // namespace
