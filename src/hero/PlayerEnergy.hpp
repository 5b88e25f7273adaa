#pragma once

#include "hero/IPlayerEnergy.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class IEnergyBarr;

// The energy the somersault spends. It comes back by itself: 2 s after the
// last spending, 2 points every 0.1 s until full.
class PlayerEnergy : public eng::Behaviour<PlayerEnergy>, public IPlayerEnergy {
public:
    static constexpr const char* kEnergyBarrPath = "Canvases/CanvasInfoPanel/Field/Barrs/EnergyBarr";
    static constexpr double kRecoveryDelay = 2.0;
    static constexpr double kRecoveryStep = 0.1;
    static constexpr int kRecoveryPoints = 2;

    // Authored setting: the maximum.
    int energy = 100;
    // The recovery sequence is running.
    bool energyRecovery = false;

    void onCreate() override;
    void onEnable() override;

    void EnergyConsumption(int e);
    // Full again, without touching the bar: a recovery cut by the death
    // updates it at its next step.
    void Reborn() { _currentEnergy = energy; }
    void FillEnergy() override { Reborn(); }

    int currentEnergy() const { return _currentEnergy; }

private:
    eng::Sequence CoroutineEnergyRecovery();

    eng::Ref<IEnergyBarr> _uiEnergyBarrController;
    int _currentEnergy = 0;
    eng::SequenceHandle _recovery;
};

}  // namespace vastyn
