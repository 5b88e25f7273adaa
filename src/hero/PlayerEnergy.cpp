/*
 * Keeps the hero's energy between 0 and its maximum, and restores it through a single timed
 * sequence that each spending restarts.
 */
#include "hero/PlayerEnergy.hpp"

#include <algorithm>

#include "hud/IEnergyBarr.hpp"

namespace vastyn {

void PlayerEnergy::onCreate() {
    if (eng::GameObject* o = engine().find(kEnergyBarrPath)) _uiEnergyBarrController = o->getComponent<IEnergyBarr>();
}

void PlayerEnergy::onEnable() { _currentEnergy = energy; }

void PlayerEnergy::EnergyConsumption(int e) {
    _currentEnergy = std::clamp(_currentEnergy - e, 0, energy);
    if (_uiEnergyBarrController) _uiEnergyBarrController->UpdateBarrMinus(energy, _currentEnergy);
    // Spending again starts the pause over.
    if (_recovery) stopSequence(_recovery);
    _recovery = startSequence(CoroutineEnergyRecovery());
}

// Spending 30 of 100 leaves 70: the first 2 points come after 2.1 s, and 15 steps fill it 3.5 s
// after the spending.
eng::Sequence PlayerEnergy::CoroutineEnergyRecovery() {
    energyRecovery = true;
    co_await eng::WaitForSeconds{kRecoveryDelay};
    while (_currentEnergy < energy) {
        co_await eng::WaitForSeconds{kRecoveryStep};
        _currentEnergy = std::clamp(_currentEnergy + kRecoveryPoints, 0, energy);
        if (_uiEnergyBarrController) _uiEnergyBarrController->UpdateBarrPlus(energy, _currentEnergy);
    }
    energyRecovery = false;
}

}  // namespace vastyn
