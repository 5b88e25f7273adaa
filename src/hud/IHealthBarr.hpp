#pragma once

namespace vastyn {

// The health bar of the HUD as the hero's health drives it. The HUD's bar
// implements it; a level without one simply shows no bar. It sits with the HUD,
// which the hero already reads, so the bar never has to read the hero.
class IHealthBarr {
public:
    virtual ~IHealthBarr() = default;
    virtual void UpdateHealthBarrMinus(int full, int current) = 0;
    virtual void UpdateHealthBarrPlus(int full, int current) = 0;
};

}  // namespace vastyn
