/*
 * Drives the waves by counting deaths. StartWave() adds up the zombies of the current wave and
 * raises the event, DeathZombie() counts down, and EndWave() either moves on to the next wave
 * after a pause or records the win. The clock starts with the game's start event and stops at the
 * win.
 */
#include "zombies/WaveController.hpp"

#include "core/GameManager.hpp"
#include "zombies/ZombieManager.hpp"

namespace vastyn {

void WaveController::onCreate() {
    _gameManager = engine().componentAt<GameManager>("_Game");
    if (_gameManager)
        _gameManager->eventStartGame.subscribe(this, [this] {
            _startTime = engine().time().time();
            StartWave();
        });
}

void WaveController::onStart() {
    if (auto* manager = gameObject().getComponent<ZombieManager>())
        manager->eventDeathZombie.subscribe(this, [this](BaseZombie& z) { DeathZombie(z); });
}

// Null for an index outside the current wave's entries, or when the current wave itself is out of
// range.
const WaveController::ZombiesOnWave* WaveController::entry(int index) const {
    if (_currentWave < 0 || _currentWave >= static_cast<int>(waves.size())) return nullptr;
    const auto& entries = waves[static_cast<size_t>(_currentWave)].zomiesOnWave;
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(index)];
}

void WaveController::StartWave() {
    if (_currentWave >= 0 && _currentWave < static_cast<int>(waves.size()))
        for (const ZombiesOnWave& e : waves[static_cast<size_t>(_currentWave)].zomiesOnWave)
            _numberOfZombiesSpawned += e.generalCountZombie;
    // Raised after the count is set, because listeners may change it: StartBoss counts its boss in
    // from here.
    eventStartWave.raise();
}

void WaveController::DeathZombie(BaseZombie&) {
    // Only the step from 1 to 0 ends a wave.
    if (_numberOfZombiesSpawned-- == 1) EndWave();
}

void WaveController::EndWave() {
    // With 3 waves, index 2 is the last, since 2 + 1 reaches 3.
    if (_currentWave + 1 >= static_cast<int>(waves.size())) {
        _won = true;
        _endTime = engine().time().time();
        if (_gameManager) _gameManager->Victary();
        return;
    }
    // Moved on before the pause, so currentWave() already gives the coming wave during it.
    ++_currentWave;
    startSequence(CoroutineNextWave());
}

double WaveController::runTime() const {
    // A negative start time means the game has not started; a negative end time, that the run
    // still goes on.
    if (_startTime < 0) return 0;
    return (_endTime >= 0 ? _endTime : engine().time().time()) - _startTime;
}

eng::Sequence WaveController::CoroutineNextWave() {
    co_await eng::WaitForSeconds{kPauseBetweenWaves};
    StartWave();
}

}  // namespace vastyn
