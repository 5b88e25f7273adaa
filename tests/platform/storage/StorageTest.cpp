#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/storage/Storage.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Storage;
using ::testing::HasSubstr;

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vastyn-storage-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string contents(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs `body` in a child process and returns its exit status.
    template <class F>
    static int inChild(F&& body) {
        pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    fs::path dir_;
};

TEST_F(StorageTest, WritesReadsReplacesAndDeletes) {
    Storage s(dir_ / "new-sub-dir");
    EXPECT_FALSE(s.exists("a.dat"));
    ASSERT_TRUE(s.writeAtomic("a.dat", bytes("first")).ok());
    ASSERT_TRUE(s.writeAtomic("a.dat", bytes("second, longer")).ok());
    EXPECT_TRUE(s.exists("a.dat"));
    EXPECT_FALSE(s.exists(Storage::temporaryName("a.dat")));
    auto r = s.readAll("a.dat", 1024);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "second, longer");

    ASSERT_TRUE(s.remove("a.dat").ok());
    EXPECT_FALSE(s.exists("a.dat"));
    auto missing = s.remove("a.dat");
    EXPECT_THAT(missing.error, HasSubstr("a.dat"));
    EXPECT_THAT(s.readAll("a.dat", 1024).error, HasSubstr("a.dat"));
}

TEST_F(StorageTest, RefusesFilesOverTheLimitWithoutReadingThem) {
    Storage s(dir_);
    ASSERT_TRUE(s.writeAtomic("big.dat", std::vector<std::uint8_t>(2000, 7)).ok());
    auto r = s.readAll("big.dat", 1999);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_THAT(r.error, HasSubstr("big.dat"));
    EXPECT_TRUE(s.readAll("big.dat", 2000).ok());
}

TEST_F(StorageTest, NamesArePlainFileNames) {
    Storage s(dir_ / "inner");
    for (const char* name : {"", ".", "..", "../escape.dat", "sub/file.dat", "a\\b"}) {
        EXPECT_FALSE(s.writeAtomic(name, bytes("x")).ok()) << name;
        EXPECT_FALSE(s.readAll(name, 10).ok()) << name;
        EXPECT_FALSE(s.exists(name)) << name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "escape.dat"));
}

TEST_F(StorageTest, MoveAsideKeepsTheLatestCopy) {
    Storage s(dir_);
    ASSERT_TRUE(s.writeAtomic("g.dat", bytes("one")).ok());
    ASSERT_TRUE(s.moveAside("g.dat", "g.dat.corrupt").ok());
    ASSERT_TRUE(s.writeAtomic("g.dat", bytes("two")).ok());
    ASSERT_TRUE(s.moveAside("g.dat", "g.dat.corrupt").ok());
    EXPECT_FALSE(s.exists("g.dat"));
    EXPECT_EQ(contents("g.dat.corrupt"), "two");
    EXPECT_THAT(s.moveAside("g.dat", "g.dat.corrupt").error, HasSubstr("g.dat"));
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileAndNamesIt) {
    Storage s(dir_);
    ASSERT_TRUE(s.writeAtomic("save.dat", bytes("old progress")).ok());
    // A real failing write: the child may not grow any file past 4 bytes.
    const int status = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto st = s.writeAtomic("save.dat", bytes("new progress that does not fit"));
        if (st.ok()) return 10;
        if (st.error.find("save.dat") == std::string::npos) return 11;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contents("save.dat"), "old progress");
    EXPECT_FALSE(s.exists(Storage::temporaryName("save.dat")));
}

TEST_F(StorageTest, AWriteKilledBeforeTheRenameLeavesTheOldFile) {
    Storage s(dir_);
    ASSERT_TRUE(s.writeAtomic("save.dat", bytes("old progress")).ok());
    const int status = inChild([&] {
        Storage child(dir_);
        child.setWriteHook([](Storage::WriteStage, const fs::path&) { raise(SIGKILL); });
        child.writeAtomic("save.dat", bytes("new progress"));
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contents("save.dat"), "old progress");
    EXPECT_EQ(contents(Storage::temporaryName("save.dat")), "new progress");
    // The next write goes through the stray temporary file as if it were not there.
    ASSERT_TRUE(s.writeAtomic("save.dat", bytes("newer")).ok());
    EXPECT_EQ(contents("save.dat"), "newer");
    EXPECT_FALSE(s.exists(Storage::temporaryName("save.dat")));
}

TEST_F(StorageTest, DataDirectoryComesFromTheOptionThenTheEnvironmentThenThePlatform) {
    const fs::path option = dir_ / "option";
    const fs::path env = dir_ / "env";
    setenv("VASTYN_DATA_DIR", env.c_str(), 1);
    auto a = Storage::open(option.string());
    ASSERT_TRUE(a.storage) << a.error;
    EXPECT_EQ(a.storage->dir(), option);
    EXPECT_TRUE(fs::is_directory(option));

    auto b = Storage::open();
    ASSERT_TRUE(b.storage) << b.error;
    EXPECT_EQ(b.storage->dir(), env);
    EXPECT_TRUE(fs::is_directory(env));

    unsetenv("VASTYN_DATA_DIR");
    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    auto c = Storage::open();
    ASSERT_TRUE(c.storage) << c.error;
    EXPECT_THAT(c.storage->dir().string(), HasSubstr((dir_ / "xdg").string()));
    EXPECT_THAT(c.storage->dir().string(), HasSubstr("Vastyn"));
    EXPECT_TRUE(fs::is_directory(c.storage->dir()));
}

}  // namespace
