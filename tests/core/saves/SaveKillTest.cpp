// Saves under hostile conditions, through GameData's real save path and its
// writer thread: the process killed at random moments while it saves, a full
// disk and a read-only data directory. Each case runs in a forked copy of this
// process (no exec), which reports what it found through a pipe.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#endif

#include "core/GameData.hpp"
#include "core/SaveSerializer.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Storage.hpp"

namespace {

namespace fs = std::filesystem;
using vastyn::GameData;
using vastyn::SaveSerializer;
using Stage = eng::Storage::WriteStage;
using Clock = std::chrono::steady_clock;

// --- the three files' states, numbered ------------------------------------------------

// Every member set afresh from the number, so the bytes of a state depend on it alone.
void setProgress(int g) {
    GameData::nextLevel = g % 10;
    GameData::countCoins = g;
    GameData::countDetails = 3 * g;
    GameData::levelVastyn = 1 + g % 7;
    GameData::experience = 7 * g;
    GameData::countKill = 11 * g;
    GameData::countHeadshot = 5 * g;
    GameData::countStandartMedKit = g % 4;
    GameData::levelsInfo = GameData::LevelsList(GameData::kLevelsCapacity);
    for (int l = 0; l <= g % 6; ++l) {
        GameData::AddLevelInfo();
        GameData::SetLevelInfo(l, (g + l) % 4, l * g % 9, 30.0f + static_cast<float>(g % 50));
        GameData::SetLevelInfoIsFirstGame(l, l == g % 6);
    }
    GameData::dictionaryWeapons = GameData::WeaponsMap(GameData::kWeaponsCapacity);
    for (int w = 0; w <= g % 5; ++w) {
        auto modules =
            std::make_shared<std::vector<bool>>(std::vector<bool>{w % 2 == 0, g % 3 == 0});
        GameData::SetWeaponInfo(100 + w, true, w == 0, modules, false);
    }
    GameData::listGameBonus = vastyn::List<std::string>(GameData::kBonusCapacity);
    for (int b = 0; b < g % 3; ++b) GameData::listGameBonus.add("Bonus" + std::to_string(b));
}

void setSettings(int g) {
    GameData::language = g % 2 ? "RU" : "EN";
    GameData::volumeGeneral = static_cast<float>(g % 11) / 10.0f;
    GameData::volumeMusic = static_cast<float>(g % 7) / 6.0f;
}

void setViewAds(int g) {
    GameData::dictionaryLastSaveTime =
        vastyn::Dictionary<std::string, std::string>(GameData::kViewAdsCapacity);
    GameData::dictionaryCurrentView =
        vastyn::Dictionary<std::string, int>(GameData::kViewAdsCapacity);
    GameData::dictionaryLastSaveTime.set("ShopAdsCoins",
                                         "2024-03-15 09:" + std::to_string(10 + g % 50) + ":07Z");
    GameData::dictionaryCurrentView.set("ShopAdsCoins", g);
    if (g % 2) GameData::dictionaryCurrentView.set("ShopAdsDetails", g % 6);
}

struct File {
    const char* name;
    void (*set)(int);
    void (*save)();
    std::vector<std::uint8_t> (*bytes)();
};
const File kKinds[] = {
    {GameData::kGameDataFile, setProgress, GameData::_SaveGame,
     [] { return SaveSerializer::write(GameData::currentSaveGameData()); }},
    {GameData::kSettingsFile, setSettings, GameData::_SaveDataSettings,
     [] { return SaveSerializer::write(GameData::currentSaveDataSettings()); }},
    {GameData::kViewAdsFile, setViewAds, GameData::_SaveDataViewAds,
     [] { return SaveSerializer::write(GameData::currentSaveDataViewAds()); }},
};

std::vector<std::uint8_t> bytesOf(const File& f, int g) {
    f.set(g);
    return f.bytes();
}

// What the game does when it starts (GameLaunch).
void launch() {
    GameData::_LoadGame();
    GameData::_LoadDataSettings();
    GameData::_LoadDataViewAds();
}

std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with(".tmp") || n.ends_with(".corrupt")) out.push_back(n);
    }
    return out;
}

// --- children ---------------------------------------------------------------------------

// Runs `body` in a forked copy; what it returns (empty: all well) comes back here.
std::string inChild(const std::function<std::string()>& body) {
    int p[2];
    if (pipe(p) != 0) return "pipe failed";
    GameData::resetState();  // no writer thread in the parent while it forks
    const pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        std::string problems = body();
        if (problems.empty()) problems = "ok";
        (void)!write(p[1], problems.data(), problems.size());
        std::fflush(stdout);
        _exit(0);
    }
    close(p[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return out == "ok" ? "" : out;
}

bool writeText(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A mount namespace of this child's own, in a user namespace, so it may mount
// without being root and nothing it mounts is seen outside.
bool ownMountNamespace() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    writeText("/proc/self/setgroups", "deny");
    if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return false;
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A fresh folder in memory where there is one: a kill ends the process, not the
// machine, so the file system does not change what a kill leaves, and syncs
// cost nothing there.
class FastDir {
public:
    FastDir() {
        std::string tmpl =
            (fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        tmpl += "/vastyn-kill-XXXXXX";
        EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
        path_ = tmpl;
    }
    ~FastDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    FastDir(const FastDir&) = delete;
    FastDir& operator=(const FastDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        GameData::resetState();
    }
    void TearDown() override {
        GameData::resetState();
        eng::Log::setEcho(true);
    }
    // The three files of state g, written whole.
    void writeStates(const fs::path& dir, int g) const {
        eng::Storage s(dir);
        for (const File& f : kKinds) ASSERT_TRUE(s.writeAtomic(f.name, bytesOf(f, g)).ok());
    }
    FastDir dir_;
};

// --- killed while saving ------------------------------------------------------------------

// The game starts (GameLaunch's loads, here), then a forked copy of it saves
// the three files (each a temporary file written, synced and renamed by the
// writer thread) and is killed: half of the time by a hook at a chosen stage
// of one file's write, half of the time after a random delay, spread over the
// whole save. After each kill every file is its old state or its new one, byte
// for byte, and the next start reads all three without a word in the log and
// without moving anything aside. The loads run here, so a fork copies a
// process that has no writer thread, and each copy only saves.
TEST_F(SaveKillTest, EveryFileIsItsOldOrNewStateAfterEachOfAThousandKills) {
    constexpr int kRounds = 1000;
    constexpr unsigned kSeed = 25;
    const fs::path dir = dir_.path();
    writeStates(dir, 0);
    int gens[3] = {0, 0, 0};
    std::vector<std::vector<std::uint8_t>> expected[3];
    auto stateBytes = [&](int kind, int g) -> const std::vector<std::uint8_t>& {
        auto& cache = expected[kind];
        while (static_cast<int>(cache.size()) <= g)
            cache.push_back(bytesOf(kKinds[kind], static_cast<int>(cache.size())));
        return cache[static_cast<size_t>(g)];
    };

    std::mt19937 rng(kSeed);
    std::vector<double> saveMicros;  // how long the unkilled saves took
    int killedMidSave = 0, finished = 0, newFiles = 0, oldFiles = 0;
    int aimedAt[4] = {0, 0, 0, 0};
    for (int round = 0; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(kSeed));
        for (int k = 0; k < 3; ++k) stateBytes(k, gens[k] + 1);

        // The start: what it loads is what is on disk, and it says nothing.
        GameData::resetState();
        {
            eng::LogCapture log;
            GameData::useDataDirectory(dir);
            launch();
            ASSERT_THAT(log.lines(), ::testing::IsEmpty());
            for (const std::string& n : leftovers(dir)) ASSERT_FALSE(n.ends_with(".corrupt")) << n;
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(kKinds[k].bytes(), stateBytes(k, gens[k]))
                    << kKinds[k].name << " loaded another state";
        }
        if (round == kRounds) break;
#if defined(__SANITIZE_ADDRESS__)
        // What this process freed stays mapped in the sanitizer's quarantine,
        // and every fork would copy it.
        __sanitizer_purge_allocator();
#endif

        // The first rounds measure a whole save; then half are aimed at a stage.
        const bool calibrating = round < 16;
        const bool aimed = !calibrating && rng() % 2 == 0;
        const int aimFile = static_cast<int>(rng() % 3);
        const auto aimStage = static_cast<Stage>(rng() % 4);
        std::sort(saveMicros.begin(), saveMicros.end());
        const double span = saveMicros.empty() ? 0 : 1.3 * saveMicros[saveMicros.size() / 2];
        const auto delay = std::chrono::microseconds(
            static_cast<long>(std::uniform_real_distribution<double>(0, span)(rng)));
        int order[3] = {0, 1, 2};
        std::shuffle(order, order + 3, rng);

        int p[2];
        ASSERT_EQ(pipe(p), 0);
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            if (aimed) {
                const std::string target = std::string(kKinds[aimFile].name) + ".tmp";
                GameData::storage().setWriteHook(
                    [target](Stage, const fs::path& temporary) {
                        if (temporary.filename() == target) raise(SIGKILL);
                    },
                    eng::Storage::stageBit(aimStage));
            }
            for (int k : order) {
                kKinds[k].set(gens[k] + 1);
                kKinds[k].save();
            }
            GameData::flushSaves();
            const char done = 'S';
            (void)!write(p[1], &done, 1);
            _exit(0);
        }
        close(p[1]);
        if (!aimed && !calibrating) {
            std::this_thread::sleep_for(delay);
            kill(pid, SIGKILL);
        }
        char done = 0;
        const bool saved = read(p[0], &done, 1) == 1;
        const double micros =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        close(p[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (calibrating) {
            ASSERT_TRUE(saved && WIFEXITED(status)) << "an unkilled save did not finish";
            saveMicros.push_back(micros);
        }
        saved ? ++finished : ++killedMidSave;
        if (aimed) ++aimedAt[static_cast<int>(aimStage)];

        eng::Storage disk(dir);
        for (int k = 0; k < 3; ++k) {
            auto read = disk.readAll(kKinds[k].name, SaveSerializer::kMaxFileBytes);
            ASSERT_TRUE(read.ok()) << read.error;
            if (read.bytes == stateBytes(k, gens[k] + 1)) {
                ++gens[k];
                ++newFiles;
            } else {
                ASSERT_EQ(read.bytes, stateBytes(k, gens[k]))
                    << kKinds[k].name << " is neither its old state " << gens[k]
                    << " nor its new one";
                ++oldFiles;
            }
        }
    }
    std::printf(
        "[ saves  ] %d kills mid-save, %d saves finished first; %d files new, %d old; "
        "aimed at created/filled/synced/renamed: %d/%d/%d/%d; a whole save took %.0f us\n",
        killedMidSave, finished, newFiles, oldFiles, aimedAt[0], aimedAt[1], aimedAt[2], aimedAt[3],
        saveMicros.empty() ? 0.0 : saveMicros[saveMicros.size() / 2]);
    // The kills must have landed inside saves, not only before or after them.
    EXPECT_GT(killedMidSave, kRounds / 3);
    EXPECT_GT(newFiles, 0);
    EXPECT_GT(oldFiles, 0);
}

// --- a full disk and a read-only directory ------------------------------------------------

// What the three files hold on disk, read directly.
std::vector<std::vector<std::uint8_t>> onDisk(const fs::path& dir) {
    std::vector<std::vector<std::uint8_t>> out;
    eng::Storage s(dir);
    for (const File& f : kKinds)
        out.push_back(s.exists(f.name) ? s.readAll(f.name, 1u << 20).bytes
                                       : std::vector<std::uint8_t>{});
    return out;
}

// Plays on where every save fails: 30 saves of each file, with a scene change
// (a flush) every 10. The player is told once, the state stays in memory, the
// files stay as they were and nothing half-written is left behind.
// With `start`, the game starts there first (its defaults fail to be written too).
std::string playWhereSavesFail(const fs::path& dir, int from, const std::string& why,
                               bool start = false) {
    std::string out;
    const auto before = onDisk(dir);
    eng::LogCapture log;
    if (start) {
        GameData::useDataDirectory(dir);
        launch();
        if (GameData::levelVastyn != 1)
            out += why + ": the new game's defaults are not in memory\n";
    }
    for (int i = 1; i <= 30; ++i) {
        for (const File& f : kKinds) {
            f.set(from + i);
            f.save();
        }
        if (i % 10 == 0) GameData::flushSaves();
    }
    if (!GameData::savesFailing()) out += why + ": the game does not know that saves fail\n";
    if (log.lines().size() != 1 || log.lines()[0].find("Progress cannot be saved") != 0) {
        out += why + ": wanted one line saying that progress cannot be saved, got:\n";
        for (const auto& l : log.lines()) out += "  " + l + "\n";
    }
    if (onDisk(dir) != before) out += why + ": a file on disk changed\n";
    for (const auto& n : leftovers(dir)) out += why + ": left " + n + " behind\n";
    launch();  // the menu opens again: what the player has stays
    if (GameData::countCoins != from + 30 ||
        GameData::volumeGeneral != static_cast<float>((from + 30) % 11) / 10.0f)
        out += why + ": the state in memory was lost\n";
    return out;
}

TEST_F(SaveKillTest, AFullDiskKeepsTheGameInMemoryAndSaysSoOnce) {
    const fs::path dir = dir_.path();
    const std::string problems = inChild([&] {
        // A small disk of its own where one can be mounted, else a limit on the
        // size of files: either way a write stops part way, as on a full disk.
        const bool tmpfs =
            ownMountNamespace() && mount("vastyn", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
        std::printf("[ saves  ] full disk: %s\n",
                    tmpfs ? "a tmpfs of 64 KiB" : "RLIMIT_FSIZE of 64 bytes");
        GameData::useDataDirectory(dir);
        launch();
        for (const File& f : kKinds) {
            f.set(5);
            f.save();
        }
        GameData::flushSaves();
        std::function<void()> makeRoom;
        if (tmpfs) {
            const fs::path filler = dir / "filler";
            const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            const std::vector<char> block(4096, 'x');
            while (write(fd, block.data(), block.size()) > 0) {
            }
            close(fd);
            makeRoom = [filler] { fs::remove(filler); };
        } else {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{64, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
            makeRoom = [] {
                rlimit none{RLIM_INFINITY, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &none);
            };
        }
        std::string out = playWhereSavesFail(dir, 5, "full disk");
        // Room again: the next flush writes what the player has, and says so.
        eng::LogCapture log;
        makeRoom();
        GameData::flushSaves();
        if (GameData::savesFailing()) out += "with room again, saves still fail\n";
        if (!log.contains("Progress is saved again")) out += "not told that saves work again\n";
        std::vector<std::vector<std::uint8_t>> latest;
        for (const File& f : kKinds) latest.push_back(bytesOf(f, 35));
        if (onDisk(dir) != latest)
            out += "with room again, the files do not hold the latest state\n";
        return out;
    });
    EXPECT_EQ(problems, "");
}

TEST_F(SaveKillTest, AReadOnlyDataDirectoryKeepsTheGameInMemoryAndSaysSoOnce) {
    const fs::path dir = dir_.path();
    writeStates(dir, 5);  // a game in progress
    FastDir fresh;        // and a first start
    const fs::path empty = fresh.path();
    const std::string problems = inChild([&]() -> std::string {
        auto bindReadOnly = [](const fs::path& d) {
            return mount(d.c_str(), d.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   mount(nullptr, d.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
                       0;
        };
        bool readOnly = ownMountNamespace() && bindReadOnly(dir) && bindReadOnly(empty);
        if (!readOnly) {
            // Without a mount of its own, the folders' modes; root ignores those, so
            // the child leaves root behind first.
            chmod(dir.c_str(), 0555);
            chmod(empty.c_str(), 0555);
            readOnly = geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
        }
        if (!readOnly) return "skip: no way to make a folder read-only here";
        std::string out;
        GameData::useDataDirectory(dir);
        launch();
        if (GameData::countCoins != 5) out += "the game in progress did not load\n";
        out += playWhereSavesFail(dir, 5, "read-only, a game in progress");

        GameData::resetState();
        out += playWhereSavesFail(empty, 0, "read-only, a first start", true);
        return out;
    });
    // The child may have changed the folders' modes; they go as they came.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(empty, fs::perms::owner_all);
    if (problems.rfind("skip:", 0) == 0) GTEST_SKIP() << problems;
    EXPECT_EQ(problems, "");
}

}  // namespace
