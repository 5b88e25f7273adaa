/*
 * Drives the static progress, settings and view-counter state through loads, saves, resets and
 * failures, and compares what ends up on disk, often byte for byte with reference files. A test
 * puts its files in the fixture's temporary folder, then calls a load. A save only hands the state
 * to a writer thread, so file() and has() flush first, while a bare readBytes() needs a
 * flushSaves() before it. The state outlives a test, so the fixture resets it on both sides, and a
 * test that plays a fresh launch resets it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "SaveTestFiles.hpp"
#include "core/GameData.hpp"
#include "core/SaveSerializer.hpp"
#include "core/Utils.hpp"
#include "platform/core/Log.hpp"
#include "platform/nrbf/NrbfReader.hpp"
#include "platform/nrbf/NrbfWriter.hpp"
#include "platform/services/Localization.hpp"

namespace {

using namespace savetest;
using ::testing::AllOf;
using ::testing::HasSubstr;
using vastyn::GameData;
using vastyn::SaveSerializer;

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        // The reset comes first and the folder is named after it. Tests that play a second launch
        // repeat both calls in this order before they load anything.
        GameData::resetState();
        GameData::useDataDirectory(dir_.path());
    }
    void TearDown() override {
        GameData::resetState();
        eng::Log::setEcho(true);
    }

    // What the menu does each time it opens.
    static void launch() {
        GameData::_LoadGame();
        GameData::_LoadDataSettings();
        GameData::_LoadDataViewAds();
    }
    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        writeBytes(dir_ / name, bytes);
    }
    void putReference(const std::string& set) const {
        for (const char* f : kFiles) put(f, reference(set, f));
    }
    // What is on disk once the writer has caught up.
    std::vector<std::uint8_t> file(const std::string& name) const {
        GameData::flushSaves();
        return readBytes(dir_ / name);
    }
    // Flushes as well, so false means that no save still waiting is about to create the file.
    bool has(const std::string& name) const {
        GameData::flushSaves();
        return fs::exists(dir_ / name);
    }

    // Destroyed with the fixture, which is after TearDown, so the folder object outlives the reset
    // done there.
    TempDir dir_;
};

TEST_F(GameDataTest, WithNoFileAtAllWritesANewGameAsTheReferenceSerializerDoes) {
    VASTYN_NEEDS_TESTDATA();
    launch();
    EXPECT_EQ(GameData::levelVastyn, 1);
    EXPECT_EQ(GameData::nextLevel + GameData::countCoins + GameData::countDetails +
                  GameData::experience + GameData::countKill + GameData::countHeadshot +
                  GameData::countStandartMedKit,
              0);
    EXPECT_EQ(GameData::levelsInfo.count(), 0);
    EXPECT_EQ(GameData::levelsInfo.capacity(), 120);
    EXPECT_EQ(GameData::dictionaryWeapons.hashSize(), 59);
    EXPECT_EQ(GameData::listGameBonus.capacity(), 20);
    EXPECT_EQ(GameData::language, "EN");
    EXPECT_EQ(GameData::volumeGeneral, 1.0f);
    EXPECT_EQ(GameData::volumeMusic, 1.0f);
    EXPECT_EQ(GameData::dictionaryLastSaveTime.hashSize(), 7);
    EXPECT_EQ(GameData::dictionaryCurrentView.hashSize(), 7);
    // Nothing was saved by hand: the three loads themselves write the defaults when they find no
    // file.
    for (const char* f : kFiles) EXPECT_EQ(file(f), reference("new-game", f)) << f;
}

TEST_F(GameDataTest, AnOlderProgressFileAloneIsDeletedForANewGame) {
    VASTYN_NEEDS_TESTDATA();
    put("MySaveGameData.dat", reference("mid-game", "GameData.dat"));
    GameData::_LoadGame();
    EXPECT_FALSE(has("MySaveGameData.dat"));
    // The old file held real mid-game progress, so 0 coins shows that it was dropped and not
    // carried over.
    EXPECT_EQ(GameData::countCoins, 0);
    EXPECT_EQ(file("GameData.dat"), reference("new-game", "GameData.dat"));
}

TEST_F(GameDataTest, WithBothProgressFilesOnlyTheNewOneIsReadAndNothingWritten) {
    VASTYN_NEEDS_TESTDATA();
    put("GameData.dat", reference("mid-game", "GameData.dat"));
    // Three bytes that are no save at all: finding them unchanged afterwards shows that the old
    // file was neither deleted nor rewritten.
    put("MySaveGameData.dat", {1, 2, 3});
    GameData::_LoadGame();
    EXPECT_EQ(GameData::countCoins, 1375);
    EXPECT_EQ(GameData::levelsInfo.count(), 30);
    EXPECT_EQ(file("MySaveGameData.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(file("GameData.dat"), reference("mid-game", "GameData.dat"));
}

TEST_F(GameDataTest, ReadsTheReferenceStateAndWritesItBackByteForByte) {
    VASTYN_NEEDS_TESTDATA();
    for (const char* set : kSets) {
        // Without this reset a set would be loaded over the state of the one before, and the load
        // would count as a re-read within one session.
        GameData::resetState();
        GameData::useDataDirectory(dir_.path());
        putReference(set);
        launch();
        GameData::_SaveGame();
        GameData::_SaveDataSettings();
        GameData::_SaveDataViewAds();
        for (const char* f : kFiles) EXPECT_EQ(file(f), reference(set, f)) << set << "/" << f;
    }
    // The mid-game values arrived in the members.
    EXPECT_EQ(GameData::nextLevel, 8);
    // The members hold what the last round of the loop loaded, so these values depend on the order
    // of kSets.
    EXPECT_EQ(GameData::levelVastyn, 6);
    EXPECT_EQ(GameData::GetLevelInfo(2).time, 128.03333f);
    EXPECT_TRUE(GameData::dictionaryWeapons.at(11)->eliteStatus);
    EXPECT_EQ(GameData::listGameBonus[1], "WelcomeBackCoins");
    EXPECT_EQ(GameData::volumeMusic, 0.45f);
    EXPECT_EQ(GameData::dictionaryCurrentView.at("offer_details"), 5);
}

TEST_F(GameDataTest, AProgressFileWithoutTheBonusListLoadsWithAnEmptyOne) {
    VASTYN_NEEDS_TESTDATA();
    auto r = eng::nrbf::NrbfReader::read(reference("mid-game", "GameData.dat"));
    ASSERT_TRUE(r.ok());
    auto& root = r.graph->at(r.graph->root()->index);
    // Edits a copy of the class description and gives it to the root alone, so the original
    // description stays as it was read.
    auto info = std::make_shared<eng::nrbf::ClassInfo>(*root.classInfo);
    ASSERT_EQ(info->memberNames.back(), "dataListGameBonus");
    // Name, type and value are matched by position, so all three lists lose their last item
    // together. The check above makes sure that this item is the bonus list.
    info->memberNames.pop_back();
    info->memberTypes.pop_back();
    root.values.pop_back();
    root.classInfo = info;
    put("GameData.dat", eng::nrbf::NrbfWriter::write(*r.graph));
    GameData::_LoadGame();
    EXPECT_EQ(GameData::listGameBonus.count(), 0);
    EXPECT_EQ(GameData::listGameBonus.capacity(), 20);
    EXPECT_EQ(GameData::countCoins, 1375);
    EXPECT_EQ(GameData::levelsInfo.count(), 30);
    EXPECT_EQ(GameData::dictionaryWeapons.count(), 15);
}

TEST_F(GameDataTest, DateTimesKeepWholeSecondsAndFallBackToTheDefault) {
    launch();
    using namespace std::chrono;
    const eng::UtcTime t = eng::UtcTime{sys_days{year{2024} / 3 / 15}} + hours{9} + minutes{41} +
                           seconds{7} + milliseconds{873};
    const eng::UtcTime fallback = eng::UtcTime{sys_days{year{2001} / 1 / 1}};
    vastyn::Utils::SetDateTime("offer_coins", t);
    // 09:41:07.873 is stored as text without the fraction and comes back as 09:41:07.
    EXPECT_EQ(vastyn::Utils::GetDateTime("offer_coins", fallback), floor<seconds>(t));
    EXPECT_EQ(vastyn::Utils::GetDateTime("never_stored", fallback), fallback);
    // SetDateTime writes the counters file.
    auto saved = SaveSerializer::readSaveDataViewAds(file("MySaveViewAds.dat"));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.record->dataDictionaryLastSaveTime->at("offer_coins"), "2024-03-15 09:41:07Z");
    // A text that is not a timestamp counts as none.
    GameData::dictionaryLastSaveTime.set("offer_medkit", "yesterday");
    EXPECT_EQ(vastyn::Utils::GetDateTime("offer_medkit", fallback), fallback);
}

TEST_F(GameDataTest, RecordOperationsChangeTheRecordsThemselvesAndWriteNothing) {
    launch();
    // Taken after launch() has written the defaults, so that the comparison further down shows
    // whether the record calls alone caused a write.
    const auto before = file("GameData.dat");
    GameData::AddLevelInfo();
    GameData::AddLevelInfo();
    GameData::LevelsInfo& first = GameData::GetLevelInfo(0);
    EXPECT_TRUE(first.isFirstGame);
    EXPECT_EQ(first.countStars, 0);
    // `first` was fetched before this call. Seeing the new values through it proves that the
    // record is changed in place and not replaced by another.
    GameData::SetLevelInfo(0, 3, 12, 73.25f);
    EXPECT_TRUE(first.isFirstGame);  // kept
    EXPECT_EQ(first.countStars, 3);
    EXPECT_EQ(first.headshots, 12);
    EXPECT_EQ(first.time, 73.25f);
    GameData::SetLevelInfoIsFirstGame(1, false);
    EXPECT_FALSE(GameData::GetLevelInfo(1).isFirstGame);
    EXPECT_THROW(GameData::GetLevelInfo(2), std::out_of_range);

    auto modules = std::make_shared<std::vector<bool>>(3, false);
    GameData::SetWeaponInfo(21, true, false, modules, true);
    const auto& w = *GameData::dictionaryWeapons.at(21);
    EXPECT_EQ(w.modules, modules);  // the array itself: the workshop flips it in place
    EXPECT_TRUE(w.buy);
    EXPECT_FALSE(w.selected);
    EXPECT_FALSE(w.eliteStatus);
    EXPECT_TRUE(w.locked);
    eng::LogCapture log;
    // A second call for a weapon that has a record changes nothing and logs a line, so `buy` stays
    // true although false is passed here.
    GameData::SetWeaponInfo(21, false, true, nullptr, false);
    EXPECT_TRUE(GameData::dictionaryWeapons.at(21)->buy);
    EXPECT_TRUE(log.contains("weapon 21 already has a record"));

    EXPECT_EQ(file("GameData.dat"), before);
    GameData::_SaveGame();
    auto saved = SaveSerializer::readSaveGameData(file("GameData.dat"));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.record->dataLevelsInfo->count(), 2);
    // Only the two AddLevelInfo calls count. SetLevelInfo and SetLevelInfoIsFirstGame change a
    // record, not the list, and leave its version at 2.
    EXPECT_EQ(saved.record->dataLevelsInfo->version(), 2);
    EXPECT_EQ(saved.record->dataDictionaryWeapons->at(21)->modules->size(), 3u);
}

TEST_F(GameDataTest, ResetsDeleteTheirFileAndSayItExactly) {
    struct Case {
        // The rows come in pairs, with the file and without it. Without it _ResetGame says
        // nothing, while the other two resets log that there is nothing to delete.
        void (*reset)();
        const char* file;
        bool present;
        const char* line;
    } cases[] = {
        {GameData::_ResetGame, "GameData.dat", true, "Game Data reset complete!"},
        {GameData::_ResetGame, "GameData.dat", false, nullptr},
        {GameData::_ResetGameData, "MySaveGameData.dat", true, "Game Data reset complete!"},
        {GameData::_ResetGameData, "MySaveGameData.dat", false, "No save game data to delete."},
        {GameData::_ResetDataSettings, "MySaveDataSettings.dat", true,
         "Data Settings reset complete!"},
        {GameData::_ResetDataSettings, "MySaveDataSettings.dat", false,
         "No save data settings to delete."},
    };
    for (const auto& c : cases) {
        if (c.present) put(c.file, {1});
        eng::LogCapture log;
        c.reset();
        EXPECT_FALSE(has(c.file)) << c.file;
        if (c.line) {
            // Compares the whole log and not just a part, so an extra line fails the case too.
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.file;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.file;
        }
    }
}

TEST_F(GameDataTest, AWriteKilledBeforeItsRenameLeavesTheOldProgressReadable) {
    VASTYN_NEEDS_TESTDATA();
    putReference("mid-game");
    launch();
    // The child gets its own copy of the state, so its single coin and its write hook never reach
    // the parent. The two share only the files on disk.
    pid_t pid = fork();
    if (pid == 0) {
        GameData::countCoins = 1;
        GameData::storage().setWriteHook(
            [](eng::Storage::WriteStage, const fs::path&) { raise(SIGKILL); });
        GameData::_SaveGame();
        GameData::flushSaves();
        // Reached only if the hook did not kill the child. _exit skips the destructors and the
        // rest of the test run, which belong to the parent, and the WIFSIGNALED check then fails.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(has("GameData.dat.tmp"));  // the stray half of the killed write
    // The parent still has 1375 coins from its own launch. The reset clears them, so the check
    // below can only pass with what the file holds.
    GameData::resetState();
    GameData::useDataDirectory(dir_.path());
    GameData::_LoadGame();
    EXPECT_EQ(GameData::countCoins, 1375);
    EXPECT_EQ(file("GameData.dat"), reference("mid-game", "GameData.dat"));
}

// Saves are written by a thread of their own; to the game they are made at once.
TEST_F(GameDataTest, ManySavesEndWithTheLastStateOnDiskAndAReadRightAfterASaveSeesIt) {
    launch();
    for (int i = 0; i < 100; ++i) {
        GameData::countCoins = i;
        GameData::_SaveGame();
    }
    GameData::flushSaves();
    auto saved = SaveSerializer::readSaveGameData(readBytes(dir_ / "GameData.dat"));
    ASSERT_TRUE(saved.ok());
    // The loop ends with i = 99. Whether or not the writer wrote the states in between, the last
    // one has to win.
    EXPECT_EQ(saved.record->dataCoins, 99);

    // The writer held inside its write: the next save waits, and a launch reads it.
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::atomic<bool> held{false};
    // The hook runs inside the write and blocks it until `open` is set. `held` tells the test that
    // the writer has got there; it is atomic because the test reads it without the mutex.
    GameData::storage().setWriteHook([&](eng::Storage::WriteStage, const fs::path&) {
        held = true;
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return open; });
    });
    GameData::countCoins = 4321;
    GameData::_SaveGame();
    while (!held) std::this_thread::yield();
    // Memory is set to 0 while the writer is still held, so 4321 can only come from the save that
    // has not finished. The load must not wait for the writer either, or the test would hang here.
    GameData::countCoins = 0;
    GameData::_LoadGame();
    EXPECT_EQ(GameData::countCoins, 4321);
    {
        // `open` is changed under the mutex that the waiter holds while it tests it, so the
        // wake-up cannot fall between that test and its sleep.
        std::lock_guard<std::mutex> lock(m);
        open = true;
    }
    cv.notify_all();
    // The hook refers to locals of this test and must not be called once they are gone.
    GameData::storage().setWriteHook(nullptr);
}

TEST_F(GameDataTest, AWriteThatFailsIsReportedAndTheStateInMemoryStays) {
    putReference("mid-game");
    launch();
    // A folder where the temporary file goes: the write fails, as root too.
    fs::create_directory(dir_ / "GameData.dat.tmp");
    // Differs from the 1375 coins on disk, so the checks below can tell memory from file.
    GameData::countCoins = 2000;
    eng::LogCapture log;
    GameData::_SaveGame();
    GameData::flushSaves();
    EXPECT_TRUE(log.contains("cannot write " + (dir_ / "GameData.dat").string()));
    // The new bytes go to the temporary file first, so a write that fails there leaves the old
    // progress whole.
    EXPECT_EQ(readBytes(dir_ / "GameData.dat"), reference("mid-game", "GameData.dat"));
    launch();  // the menu opens again: what the player has stays
    EXPECT_EQ(GameData::countCoins, 2000);

    // No further _SaveGame follows. The failed save is still pending, and the flush alone writes
    // it once the folder is out of the way.
    fs::remove(dir_ / "GameData.dat.tmp");
    GameData::flushSaves();  // tried again
    auto saved = SaveSerializer::readSaveGameData(readBytes(dir_ / "GameData.dat"));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.record->dataCoins, 2000);
}

TEST_F(GameDataTest, ADamagedFileMovesAsideBeforeTheDefaultsAreWritten) {
    VASTYN_NEEDS_TESTDATA();
    struct Case {
        const char* file;
        void (*load)();
    } cases[] = {
        {"GameData.dat", GameData::_LoadGame},
        {"MySaveDataSettings.dat", GameData::_LoadDataSettings},
        {"MySaveViewAds.dat", GameData::_LoadDataViewAds},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) {  // the second damage replaces the first copy
            GameData::resetState();
            GameData::useDataDirectory(dir_.path());
            auto damaged = reference("mid-game", c.file);
            // Cuts 10 bytes in the first round and 11 in the second. The two damaged files differ,
            // so the comparison with the .corrupt copy shows that the second one took the first
            // one's place.
            damaged.resize(damaged.size() - 10 - static_cast<std::size_t>(round));
            put(c.file, damaged);
            eng::LogCapture log;
            c.load();
            // One line for each damaged file; writing the defaults afterwards adds none.
            ASSERT_EQ(log.lines().size(), 1u) << c.file;
            // The whole paths, so the player can find both.
            const std::string at = (dir_.path() / c.file).string();
            EXPECT_THAT(log.lines()[0], AllOf(HasSubstr(at + " is damaged"), HasSubstr("at offset 0x"),
                                              HasSubstr("moved it aside to " + at + ".corrupt")));
            EXPECT_EQ(file(std::string(c.file) + ".corrupt"), damaged);
            EXPECT_EQ(file(c.file), reference("new-game", c.file)) << c.file;
        }
    }
}

// A language that is not UTF-8 is read as the reference serializer reads it,
// with U+FFFD for each bad sequence: the file still loads, the texts fall back
// to EN as for any unknown language, and the settings are written back as held.
TEST_F(GameDataTest, ASettingsLanguageThatIsNotUtf8LoadsAsReplacementCharacters) {
    GameData::SaveDataSettings bad;
    // None of these three bytes can stand in UTF-8 here: FF and FE never occur, and C0 never
    // starts a valid sequence. Each becomes its own U+FFFD, which is EF BF BD in bytes, hence nine
    // bytes in `replaced`.
    bad.dataLanguage = "\xFF\xFE\xC0";
    bad.dataVolumeGeneral = 0.8f;
    put("MySaveDataSettings.dat", SaveSerializer::write(bad));
    eng::LogCapture log;
    GameData::_LoadDataSettings();
    const std::string replaced = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(GameData::language, replaced);
    EXPECT_EQ(GameData::volumeGeneral, 0.8f);
    EXPECT_FALSE(has("MySaveDataSettings.dat.corrupt"));
    EXPECT_TRUE(log.lines().empty());

    eng::Localization strings;
    strings.setTable("EN", {{"Level0", "Level 1"}});
    strings.setLanguage(GameData::language);
    EXPECT_EQ(strings.text("Level0"), "Level 1");

    GameData::_SaveDataSettings();
    auto back = SaveSerializer::readSaveDataSettings(file("MySaveDataSettings.dat"));
    ASSERT_TRUE(back.ok());
    // The replaced text is what gets saved; the three original bytes are not kept anywhere for
    // writing back.
    EXPECT_EQ(back.record->dataLanguage, replaced);
}

TEST_F(GameDataTest, AReReadThatFailsKeepsTheStateInMemoryAndWritesNothing) {
    VASTYN_NEEDS_TESTDATA();
    putReference("mid-game");
    launch();
    // There is no reset after this, unlike in the damage test above. The state counts as loaded,
    // and that decides the outcome: the files stay as they are and memory wins, with no defaults
    // and no .corrupt copy.
    GameData::countCoins = 2000;  // progress of this session
    const std::vector<std::uint8_t> garbage = {0, 1, 2, 3};
    for (const char* f : kFiles) put(f, garbage);
    eng::LogCapture log;
    launch();
    // One line for each of the three files.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("GameData.dat cannot be read"));
    EXPECT_EQ(GameData::countCoins, 2000);
    EXPECT_EQ(GameData::levelsInfo.count(), 30);
    EXPECT_EQ(GameData::volumeMusic, 0.45f);
    EXPECT_EQ(GameData::dictionaryCurrentView.count(), 3);
    for (const char* f : kFiles) {
        EXPECT_EQ(file(f), garbage) << f;
        EXPECT_FALSE(has(std::string(f) + ".corrupt")) << f;
    }
}

TEST_F(GameDataTest, HostileFilesNeverOverwriteProgress) {
    VASTYN_NEEDS_TESTDATA();
    const auto good = reference("mid-game", "GameData.dat");
    // One changed bit in a file of the right length: the damage has to be noticed while reading,
    // not from the size.
    auto flipped = good;
    flipped[0x354] ^= 0x40;  // the levels list's record kind
    auto methodCall = std::vector<std::uint8_t>(good.begin(), good.begin() + 0x58);
    methodCall.push_back(21);
    methodCall.insert(methodCall.end(), 32, 0);
    // From nothing at all to one byte over 1 MiB (1,048,577 bytes). Each has to end the same way:
    // moved aside unchanged, defaults in memory and a single log line.
    const std::vector<std::vector<std::uint8_t>> hostile = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),
        flipped,
        methodCall,
        std::vector<std::uint8_t>((1u << 20) + 1, 0),  // larger than any save file may be
    };
    for (const auto& bytes : hostile) {
        GameData::resetState();
        GameData::useDataDirectory(dir_.path());
        put("GameData.dat", bytes);
        eng::LogCapture log;
        GameData::_LoadGame();
        // The copy of the round before is still there, so a match also shows that it was replaced.
        // The last copy stays behind and is the file in the way in the next part.
        EXPECT_EQ(file("GameData.dat.corrupt"), bytes);
        EXPECT_EQ(GameData::levelVastyn, 1);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A folder where the file should be cannot be read either. While it cannot be
    // moved aside (a file is in the way) nothing is written over it.
    fs::remove(dir_ / "GameData.dat");
    fs::create_directory(dir_ / "GameData.dat");
    // A file inside makes the folder recognisable later: `keep` has to be found first in the old
    // place and then in the moved one.
    writeBytes(dir_ / "GameData.dat" / "keep", {7});
    GameData::resetState();
    GameData::useDataDirectory(dir_.path());
    eng::LogCapture log;
    GameData::_LoadGame();
    // The load left defaults in memory. Writing them now would put a new game in the place of
    // something that was not kept, so this save is refused and logged.
    GameData::_SaveGame();
    EXPECT_TRUE(log.contains("cannot be moved aside"));
    EXPECT_TRUE(log.contains("not writing GameData.dat"));
    EXPECT_TRUE(fs::exists(dir_ / "GameData.dat" / "keep"));
    EXPECT_EQ(GameData::levelVastyn, 1);
    // Once the way is clear, the next save moves it aside first.
    fs::remove(dir_ / "GameData.dat.corrupt");
    GameData::_SaveGame();
    EXPECT_TRUE(fs::exists(dir_ / "GameData.dat.corrupt" / "keep"));
    EXPECT_EQ(file("GameData.dat"), reference("new-game", "GameData.dat"));
}

TEST_F(GameDataTest, NullsAndBadValuesAreRepairedOnLoad) {
    GameData::SaveGameData progress;
    progress.dataLevelVastyn = 0;
    progress.dataCurrentPassedLevel = -4;
    progress.dataCountStandartMedKit = -1;
    progress.dataCoins = -50;  // kept: nothing indexes with it
    // One real record, one null, and a capacity of 4 that differs from a new game's 120, so the
    // checks can tell a kept capacity from a default one.
    progress.dataLevelsInfo =
        GameData::LevelsList::restore({std::make_shared<GameData::LevelsInfo>(), nullptr}, 4, 2);
    (*progress.dataLevelsInfo)[0]->countStars = 2;
    // Weapon 11 is complete, 21 is null and 31 has a record without modules, so each kind of gap
    // is repaired on its own.
    progress.dataDictionaryWeapons =
        GameData::WeaponsMap::restore(59, 3,
                                      {{11, std::make_shared<GameData::WeaponsInfo>()},
                                       {21, nullptr},
                                       {31, std::make_shared<GameData::WeaponsInfo>()}});
    progress.dataDictionaryWeapons->at(11)->modules = std::make_shared<std::vector<bool>>(3, true);
    progress.dataDictionaryWeapons->at(31)->buy = true;
    progress.dataListGameBonus = vastyn::List<std::optional<std::string>>::restore(
        {"FirstBonusMedKit", std::nullopt, "Other"}, 20, 3);
    put("GameData.dat", SaveSerializer::write(progress));

    GameData::SaveDataSettings settings;
    // NaN compares false with everything, so a clamp made of comparisons can let it through. It
    // has to come out as the default 1, while 7 is merely too large and comes down to 1.
    settings.dataVolumeGeneral = std::numeric_limits<float>::quiet_NaN();
    settings.dataVolumeMusic = 7.0f;
    put("MySaveDataSettings.dat", SaveSerializer::write(settings));

    GameData::SaveDataViewAds ads;
    ads.dataDictionaryLastSaveTime =
        vastyn::Dictionary<std::string, std::optional<std::string>>::restore(
            7, 2, {{"offer_coins", std::nullopt}, {"offer_details", "2024-03-15 10:02:59Z"}});
    put("MySaveViewAds.dat", SaveSerializer::write(ads));

    launch();
    EXPECT_EQ(GameData::levelVastyn, 1);
    EXPECT_EQ(GameData::nextLevel, 0);
    EXPECT_EQ(GameData::countStandartMedKit, 0);
    EXPECT_EQ(GameData::countCoins, -50);
    // Levels are found by position, so the null one gets a new record; dropping it would shift
    // those after it. Weapons have keys and bonuses are names, so there a null is simply left out:
    // three weapons become two, and three bonuses two.
    ASSERT_EQ(GameData::levelsInfo.count(), 2);
    EXPECT_EQ(GameData::GetLevelInfo(0).countStars, 2);
    EXPECT_TRUE(GameData::GetLevelInfo(1).isFirstGame);  // a new record for the null one
    EXPECT_EQ(GameData::levelsInfo.capacity(), 4);
    EXPECT_EQ(GameData::dictionaryWeapons.count(), 2);
    EXPECT_FALSE(GameData::dictionaryWeapons.containsKey(21));
    EXPECT_TRUE(GameData::dictionaryWeapons.at(31)->buy);
    ASSERT_TRUE(GameData::dictionaryWeapons.at(31)->modules);
    // A record that had no modules gets an empty array and not a null one, so code may look at its
    // size without asking first.
    EXPECT_TRUE(GameData::dictionaryWeapons.at(31)->modules->empty());
    EXPECT_EQ(GameData::listGameBonus.items(),
              (std::vector<std::string>{"FirstBonusMedKit", "Other"}));
    EXPECT_EQ(GameData::language, "EN");
    EXPECT_EQ(GameData::volumeGeneral, 1.0f);
    EXPECT_EQ(GameData::volumeMusic, 1.0f);
    EXPECT_FALSE(GameData::dictionaryLastSaveTime.containsKey("offer_coins"));
    EXPECT_EQ(GameData::dictionaryLastSaveTime.at("offer_details"), "2024-03-15 10:02:59Z");
    EXPECT_EQ(GameData::dictionaryCurrentView.hashSize(), 7);  // a null map reads as a new one

    // Null collections read as new empty ones with a new game's capacities.
    put("GameData.dat", SaveSerializer::write(GameData::SaveGameData{}));
    // This load follows a good one in the same session. The file can be read, so it replaces the
    // state in memory, the two levels and two weapons included.
    GameData::_LoadGame();
    EXPECT_EQ(GameData::levelsInfo.capacity(), 120);
    EXPECT_EQ(GameData::dictionaryWeapons.hashSize(), 59);
    EXPECT_EQ(GameData::listGameBonus.capacity(), 20);

    // Volumes are clamped into 0..1.
    settings.dataVolumeGeneral = -0.5f;
    // Already inside the range, so it has to pass unchanged, while -0.5 is raised to 0.
    settings.dataVolumeMusic = 0.25f;
    put("MySaveDataSettings.dat", SaveSerializer::write(settings));
    GameData::_LoadDataSettings();
    EXPECT_EQ(GameData::volumeGeneral, 0.0f);
    EXPECT_EQ(GameData::volumeMusic, 0.25f);
}

}  // namespace
