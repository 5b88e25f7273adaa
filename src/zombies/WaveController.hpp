#pragma once

#include <vector>

#include "hud/IWaveEvents.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class BaseZombie;
class GameManager;
class ZombieManager;

// The level's wave table on "LevelData": which wave is current, how many of
// its zombies are still to be killed, and, when none is left, the next wave
// after a pause or the victory.
class WaveController : public eng::Behaviour<WaveController>, public IWaveEvents {
public:
    // Game seconds between the last death of a wave and the next wave.
    static constexpr double kPauseBetweenWaves = 6.0;

    // One entry of a wave: generalCountZombie zombies of type numZombie, the
    // first spawnDelay s into the wave, then one every spawnInterval s.
    struct ZombiesOnWave {
        int numZombie = 0;
        int generalCountZombie = 0;
        float spawnInterval = 0;
        float spawnDelay = 0;
    };
    // The entries of one wave spawn side by side.
    struct WaveInfo {
        std::vector<ZombiesOnWave> zomiesOnWave;
    };

    // Authored settings: by type, the template and how many of it the pools make.
    std::vector<eng::Ref<eng::GameObject>> prefZombies;
    std::vector<int> maxCountZombiesOnScreen;
    std::vector<WaveInfo> waves;

    eng::Event<> eventStartWave;

    // IWaveEvents: the HUD's wave counter counts each.
    eng::Event<>& startWaveEvent() override { return eventStartWave; }

    void onCreate() override;
    void onStart() override;

    int currentWave() const { return _currentWave; }
    // Counts more zombies into the current wave (the boss).
    void setSpawnerZombie(int value) { _numberOfZombiesSpawned += value; }
    // The zombies of the current wave not dead yet (spawned or still to come).
    int numberOfZombiesSpawned() const { return _numberOfZombiesSpawned; }

    void StartWave();
    void DeathZombie(BaseZombie& zombie);
    void EndWave();

    // The entry at `index` of the current wave; none past the end.
    const ZombiesOnWave* entry(int index) const;
    // The victory has been declared.
    bool won() const { return _won; }
    // Game seconds since the run began, standing still from the victory on.
    double runTime() const;

private:
    eng::Sequence CoroutineNextWave();

    eng::Ref<GameManager> _gameManager;
    int _currentWave = 0;
    int _numberOfZombiesSpawned = 0;
    bool _won = false;
    double _startTime = -1;
    double _endTime = -1;
};

}  // namespace vastyn
