// Writing and reading a large saved state: 200 levels, 60 weapons with 4
// modules, 20 bonuses, 40 rewarded-ad counters. A save must never cost a frame:
// the main thread only serialises and hands the bytes over (BM_SaveGame), the
// writer thread does the disk's part (BM_SaveGameToDisk waits for it).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/GameData.hpp"
#include "core/SaveSerializer.hpp"
#include "platform/clock/SortableTime.hpp"
#include "platform/core/Log.hpp"

namespace {

using vastyn::GameData;
using vastyn::SaveSerializer;

// Times saving and loading of the game's static GameData, first in memory and then through a real
// directory. Each benchmark starts from the same state, filled here directly or by OnDisk's
// constructor. The in-memory ones call the serializer on a record or on its bytes, while the disk
// ones go through GameData's own save and load calls. As that state is shared by the whole
// process, filling begins with a reset, so nothing an earlier benchmark left is measured.
void fillLargeState() {
    GameData::resetState();
    GameData::levelsInfo = GameData::LevelsList(GameData::kLevelsCapacity);
    GameData::dictionaryWeapons = GameData::WeaponsMap(GameData::kWeaponsCapacity);
    GameData::listGameBonus = vastyn::List<std::string>(GameData::kBonusCapacity);
    GameData::dictionaryLastSaveTime =
        vastyn::Dictionary<std::string, std::string>(GameData::kViewAdsCapacity);
    GameData::dictionaryCurrentView =
        vastyn::Dictionary<std::string, int>(GameData::kViewAdsCapacity);
    GameData::levelVastyn = 12;
    GameData::countCoins = 123456;
    for (int i = 0; i < 200; ++i) {
        // The entry is appended before it is filled in, because the next call addresses it by
        // index i.
        GameData::AddLevelInfo();
        // The values vary from level to level: i = 199 gives 3, 597 and about 133.63.
        GameData::SetLevelInfo(i, i % 4, i * 3, 60.0f + static_cast<float>(i) * 0.37f);
        // True for levels 151 to 199, so both values occur in the saved list.
        GameData::SetLevelInfoIsFirstGame(i, i > 150);
    }
    for (int w = 0; w < 60; ++w) {
        // Each weapon gets a vector of its own: w = 0 gives true, true, false, true, and w = 15
        // gives false, true, false, false.
        auto modules = std::make_shared<std::vector<bool>>(
            std::vector<bool>{w % 2 == 0, w % 3 == 0, false, w < 10});
        GameData::SetWeaponInfo(100 + w, w<30, w % 5 == 0, modules, w> 45);
    }
    for (int b = 0; b < 20; ++b) GameData::listGameBonus.add("Bonus" + std::to_string(b));
    const auto t = eng::SortableTime::parse("2024-03-15 09:41:07Z").value();
    for (int a = 0; a < 40; ++a) {
        const std::string key = "offer_" + std::to_string(a);
        // One minute apart, so the 40 strings differ: the last, a = 39, stands for 10:20:07.
        GameData::dictionaryLastSaveTime.set(
            key, eng::SortableTime::format(t + std::chrono::minutes(a)));
        GameData::dictionaryCurrentView.set(key, a % 6);
    }
}

void BM_WriteProgress(benchmark::State& state) {
    fillLargeState();
    // The record is built inside the loop, so its cost is timed along with the serialising.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveSerializer::write(GameData::currentSaveGameData()));
}
BENCHMARK(BM_WriteProgress)->Unit(benchmark::kMicrosecond);

void BM_ReadProgress(benchmark::State& state) {
    fillLargeState();
    // Serialised once ahead of the loop, which leaves only the reading timed.
    const auto bytes = SaveSerializer::write(GameData::currentSaveGameData());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) benchmark::DoNotOptimize(SaveSerializer::readSaveGameData(bytes));
}
BENCHMARK(BM_ReadProgress)->Unit(benchmark::kMicrosecond);

void BM_WriteViewAds(benchmark::State& state) {
    fillLargeState();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveSerializer::write(GameData::currentSaveDataViewAds()));
}
BENCHMARK(BM_WriteViewAds)->Unit(benchmark::kMicrosecond);

void BM_ReadViewAds(benchmark::State& state) {
    fillLargeState();
    const auto bytes = SaveSerializer::write(GameData::currentSaveDataViewAds());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) benchmark::DoNotOptimize(SaveSerializer::readSaveDataViewAds(bytes));
}
BENCHMARK(BM_ReadViewAds)->Unit(benchmark::kMicrosecond);

// Saves as the game makes them, on a real directory.
class OnDisk {
public:
    OnDisk() {
        // A writable array, since mkdtemp replaces the X's in place with the unique name.
        char tmpl[] = "/tmp/vastyn-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        eng::Log::setEcho(false);
        fillLargeState();
        GameData::useDataDirectory(dir_);
    }
    ~OnDisk() {
        GameData::resetState();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// The main thread's part: record, bytes, handed to the writer.
void BM_SaveGame(benchmark::State& state) {
    OnDisk disk;
    for (auto _ : state) GameData::_SaveGame();
    // Outside the loop, so the wait for the writer is not timed, yet before disk's destructor
    // removes the directory.
    GameData::flushSaves();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

// The whole save: the above, then the writer's temporary file, sync and rename.
void BM_SaveGameToDisk(benchmark::State& state) {
    OnDisk disk;
    for (auto _ : state) {
        GameData::_SaveGame();
        // Flushed on every pass, so each iteration pays for its own write.
        GameData::flushSaves();
    }
}
BENCHMARK(BM_SaveGameToDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadGameFromDisk(benchmark::State& state) {
    OnDisk disk;
    GameData::_SaveGame();
    for (auto _ : state) GameData::_LoadGame();
}
BENCHMARK(BM_LoadGameFromDisk)->Unit(benchmark::kMicrosecond);

void BM_SaveDataViewAdsToDisk(benchmark::State& state) {
    OnDisk disk;
    for (auto _ : state) {
        GameData::_SaveDataViewAds();
        GameData::flushSaves();
    }
}
BENCHMARK(BM_SaveDataViewAdsToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

// Outside the unnamed namespace, because it defines the program's main.
BENCHMARK_MAIN();
