#pragma once

namespace vastyn {

// The energy bar of the HUD as the hero's energy drives it. The HUD's bar
// implements it; a level without one simply shows no bar. It sits with the HUD,
// which the hero already reads, so the bar never has to read the hero.
class IEnergyBarr {
public:
    virtual ~IEnergyBarr() = default;
    virtual void UpdateBarrMinus(int full, int current) = 0;
    virtual void UpdateBarrPlus(int full, int current) = 0;
};

}  // namespace vastyn
