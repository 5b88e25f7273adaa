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
    int code;
    std::string out;
};

Run savetool(const std::string& args) {
    const std::string command = std::string(SAVETOOL) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(Savetool, DumpsAFileInTheShapeOfExpectedJson) {
    VASTYN_NEEDS_TESTDATA();
    auto run = savetool("dump " + quoted(kSaves / "mid-game" / "MySaveViewAds.dat"));
    ASSERT_EQ(run.code, 0) << run.out;
    std::ifstream in(kSaves / "mid-game" / "expected.json");
    EXPECT_EQ(Json::parse(run.out), Json::parse(in).at("files").at("MySaveViewAds.dat"));
}

TEST(Savetool, WritesTheFilesOfAnExpectedJson) {
    VASTYN_NEEDS_TESTDATA();
    TempDir out;
    auto run = savetool("write " + quoted(kSaves / "mid-game" / "expected.json") + " " + quoted(out.path()));
    ASSERT_EQ(run.code, 0) << run.out;
    for (const char* f : kFiles) EXPECT_EQ(readBytes(out / f), reference("mid-game", f)) << f;
}

TEST(Savetool, ChecksEachFileAsTheGameLoadsIt) {
    VASTYN_NEEDS_TESTDATA();
    TempDir dir;
    writeBytes(dir / "GameData.dat", reference("mid-game", "GameData.dat"));
    auto views = reference("mid-game", "MySaveViewAds.dat");
    views.resize(0x900);
    writeBytes(dir / "MySaveViewAds.dat", views);
    writeBytes(dir / "MySaveViewAds.dat.corrupt", {1});
    auto run = savetool("check " + quoted(dir.path()));
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.out, HasSubstr("GameData.dat: sound\n"));
    EXPECT_THAT(run.out, HasSubstr("MySaveDataSettings.dat: missing\n"));
    EXPECT_THAT(run.out, HasSubstr("MySaveViewAds.dat: damaged: at offset 0x"));
    EXPECT_THAT(run.out, HasSubstr("MySaveViewAds.dat.corrupt holds an earlier damaged copy"));

    fs::remove(dir / "MySaveViewAds.dat");
    EXPECT_EQ(savetool("check " + quoted(dir.path())).code, 0);
}

TEST(Savetool, ReportsBadInputAndBadUsage) {
    TempDir dir;
    writeBytes(dir / "bad.json", {'{', '"', 'f'});
    const std::string badValue =
        R"({"files": {"MySaveDataSettings.dat": {"class": "GameData+SaveDataSettings",
            "value": {"dataLanguage": "EN", "dataVolumeGeneral": "loud", "dataVolumeMusic": 1}}}})";
    writeBytes(dir / "value.json", {badValue.begin(), badValue.end()});
    const std::string badName = R"({"files": {"../GameData.dat": {"class": "GameData+SaveGameData", "value": {}}}})";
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
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "GameData.dat.tmp"));
}

}  // namespace
