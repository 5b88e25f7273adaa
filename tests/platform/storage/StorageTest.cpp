/*
 * Checks that saved files survive failed, killed and delayed writes, using real files in a
 * throwaway directory. The first tests call Storage directly; the later ones go through
 * AsyncStorage, which queues writes for another thread. Disk state is read through contents(),
 * apart from the storage's own reads, because the two differ while a write is waiting. The write
 * hook runs between the finished temporary file and its rename, and that is where tests hold or
 * kill a write. Cases that would kill or limit the process run in a forked child, whose wait
 * status carries the verdict.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/storage/AsyncStorage.hpp"
#include "platform/storage/Storage.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Storage;
using ::testing::HasSubstr;

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Each test gets a fresh directory of its own, deleted with everything in it afterwards, so no
// test sees another's files.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/vastyn-storage-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Goes past the storage under test straight to the disk. A missing file also reads as an empty
    // string, so use exists() where the difference matters.
    std::string contents(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs `body` in a child process and returns its exit status.
    template <class F>
    static int inChild(F&& body) {
        pid_t pid = fork();
        // _exit ends the child here, without static destructors or exit handlers, so it never
        // returns into the test and TearDown cannot delete the directory under the parent.
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        // This is the raw wait status: take it apart with WIFEXITED or WIFSIGNALED before reading
        // a code or signal from it.
        return status;
    }

    fs::path dir_;
};

TEST_F(StorageTest, WritesReadsReplacesAndDeletes) {
    // The folder does not exist yet, so the first successful write also shows that the storage
    // creates it.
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
    // The limit is inclusive: 2000 bytes fail against 1999 and pass against 2000. A refused read
    // hands back no partial bytes.
    auto r = s.readAll("big.dat", 1999);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_THAT(r.error, HasSubstr("big.dat"));
    EXPECT_TRUE(s.readAll("big.dat", 2000).ok());
}

TEST_F(StorageTest, NamesArePlainFileNames) {
    Storage s(dir_ / "inner");
    // The backslash is an ordinary character in a POSIX file name, yet it is refused along with
    // the slash.
    for (const char* name : {"", ".", "..", "../escape.dat", "sub/file.dat", "a\\b"}) {
        EXPECT_FALSE(s.writeAtomic(name, bytes("x")).ok()) << name;
        EXPECT_FALSE(s.readAll(name, 10).ok()) << name;
        EXPECT_FALSE(s.exists(name)) << name;
    }
    // From "inner", the name "../escape.dat" would land here in the parent directory.
    EXPECT_FALSE(fs::exists(dir_ / "escape.dat"));
}

TEST_F(StorageTest, MoveAsideKeepsTheLatestCopy) {
    Storage s(dir_);
    ASSERT_TRUE(s.writeAtomic("g.dat", bytes("one")).ok());
    ASSERT_TRUE(s.moveAside("g.dat", "g.dat.corrupt").ok());
    ASSERT_TRUE(s.writeAtomic("g.dat", bytes("two")).ok());
    // The target exists already from the first move, so this one has to replace it.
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
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write call return
        // an error, which is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        // The limit covers the whole process and the hard limit is lowered too, so it is set only
        // in the child.
        rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto st = s.writeAtomic("save.dat", bytes("new progress that does not fit"));
        // A failed expectation in the child would not reach the parent's results, so separate exit
        // codes say which check failed.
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
        // SIGKILL cannot be caught, so no cleanup runs: the temporary file stays behind complete
        // and the rename never happens.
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
    // The variable is set while an option is passed as well, so the first open shows that the
    // option wins.
    setenv("VASTYN_DATA_DIR", env.c_str(), 1);
    auto a = Storage::open(option.string());
    ASSERT_TRUE(a.storage) << a.error;
    EXPECT_EQ(a.storage->dir(), option);
    EXPECT_TRUE(fs::is_directory(option));

    auto b = Storage::open();
    ASSERT_TRUE(b.storage) << b.error;
    EXPECT_EQ(b.storage->dir(), env);
    EXPECT_TRUE(fs::is_directory(env));

    // The platform's place is used only once the variable is gone. XDG_DATA_HOME points into the
    // test directory to keep the user's real data folder out of it.
    unsetenv("VASTYN_DATA_DIR");
    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    auto c = Storage::open();
    ASSERT_TRUE(c.storage) << c.error;
    EXPECT_THAT(c.storage->dir().string(), HasSubstr((dir_ / "xdg").string()));
    EXPECT_THAT(c.storage->dir().string(), HasSubstr("Vastyn"));
    EXPECT_TRUE(fs::is_directory(c.storage->dir()));
}

// Holds the writer inside its write (the temporary file complete, not yet
// renamed) until opened, counting the writes that reach it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    // Atomic because waitForWriter polls it without taking the mutex.
    std::atomic<int> writes{0};
    eng::Storage::WriteHook hook() {
        return [this](eng::Storage::WriteStage, const fs::path&) {
            // Counted before blocking; otherwise waitForWriter would spin until the gate opened.
            // Once open, the gate stays open and later writes pass straight through.
            ++writes;
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return open; });
        };
    }
    void release() {
        {
            // Changing the flag under the mutex keeps a writer that has just found it false from
            // going to sleep after the notification and missing it.
            std::lock_guard<std::mutex> lock(m);
            open = true;
        }
        cv.notify_all();
    }
    void waitForWriter() const {
        while (writes == 0) std::this_thread::yield();
    }
};

std::string text(const eng::StorageRead& r) {
    return {r.bytes.begin(), r.bytes.end()};
}

TEST_F(StorageTest, QueuedWritesEndWithTheLatestBytesAndReadsSeeEachAtOnce) {
    Gate gate;
    {
        eng::AsyncStorage s{Storage(dir_)};
        // The hook has to be in place before the first write, or a0 could be renamed before the
        // gate holds it.
        s.setWriteHook(gate.hook());
        s.write("a.dat", bytes("a0"));
        gate.waitForWriter();  // a0 is in flight and held
        for (int i = 1; i <= 200; ++i) {
            s.write("a.dat", bytes("a" + std::to_string(i)));
            // The read returns the queued bytes, although the writer is still held on a0 and
            // nothing has been renamed.
            EXPECT_EQ(text(s.readAll("a.dat", 64)), "a" + std::to_string(i));
        }
        s.write("b.dat", bytes("b"));
        EXPECT_TRUE(s.exists("b.dat")) << "waiting to be written, it is there already";
        EXPECT_FALSE(fs::exists(dir_ / "b.dat"));
        EXPECT_EQ(contents("a.dat"), "") << "nothing renamed while the writer is held";
        gate.release();
        s.flush();
        EXPECT_EQ(contents("a.dat"), "a200");
        EXPECT_EQ(contents("b.dat"), "b");
        // While a0 is held, a1 to a199 are each replaced in the queue by the next value. Only a0,
        // a200 and b reach the hook, which makes 3.
        EXPECT_EQ(gate.writes, 3) << "a0 in flight, then the latest a, then b";

        // A delete waits for the write before it, so nothing comes back.
        s.write("b.dat", bytes("b again"));
        ASSERT_TRUE(s.remove("b.dat").ok());
        s.flush();
        EXPECT_FALSE(fs::exists(dir_ / "b.dat"));
        // No flush follows on purpose: the closing brace destroys the storage, and the destructor
        // has to finish this write.
        s.write("a.dat", bytes("last"));
    }
    EXPECT_EQ(contents("a.dat"), "last") << "written before the storage goes";
    EXPECT_TRUE(eng::AsyncStorage{Storage(dir_)}.takeFailures().empty());
}

TEST_F(StorageTest, AFailedWriteIsReportedKeptForReadsAndTriedAgainAtTheNextFlush) {
    eng::AsyncStorage s{Storage(dir_)};
    s.write("save.dat", bytes("old"));
    s.flush();
    // A folder where the temporary file goes: the write fails, as root too.
    fs::create_directory(dir_ / Storage::temporaryName("save.dat"));
    s.write("save.dat", bytes("new"));
    s.flush();
    const auto failures = s.takeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("cannot write " + (dir_ / "save.dat").string()));
    EXPECT_EQ(contents("save.dat"), "old") << "the file keeps its old state whole";
    EXPECT_EQ(text(s.readAll("save.dat", 64)), "new") << "what the player has is not lost";

    // With the folder gone the flush alone must succeed: no new write is made, so the bytes come
    // from those kept after the failure. The earlier takeFailures also emptied the list, so it
    // stays empty now.
    fs::remove(dir_ / Storage::temporaryName("save.dat"));
    s.flush();
    EXPECT_EQ(contents("save.dat"), "new");
    EXPECT_TRUE(s.takeFailures().empty());
}

// A crash while a write is held half way: the handler writes the latest bytes
// itself before the process ends the way the signal would have ended it.
TEST_F(StorageTest, ACrashSignalWritesWhatStillWaits) {
    for (int sig : {SIGTERM, SIGABRT}) {
        SCOPED_TRACE(sig);
        const fs::path dir = dir_;
        const int status = inChild([&] {
            eng::AsyncStorage::installCrashFlush();
            // Each fork starts with these statics not yet built, so both signals get a fresh gate
            // and storage. As _exit runs no static destructors, a signal that failed to end the
            // child would show as a normal exit and not as a wait on the held writer.
            static Gate gate;  // never opened: the writer stays held
            static eng::AsyncStorage s{Storage(dir)};
            s.setWriteHook(gate.hook());
            s.write("save.dat", bytes("held"));
            gate.waitForWriter();
            s.write("save.dat", bytes("latest"));
            raise(sig);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        // The parent must see the original signal as the cause of death, so the handler may not
        // swallow it or exit normally.
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(contents("save.dat"), "latest");
        // Removed so that the file left by the first signal cannot make the second one pass.
        fs::remove(dir_ / "save.dat");
    }
}

}  // namespace
