#pragma once

namespace vastyn {

// The health bar of the HUD as the hero's health drives it. The HUD's bar
// implements it; a level without one simply shows no bar.
class IHealthBarr {
public:
    virtual ~IHealthBarr() = default;
    virtual void UpdateHealthBarrMinus(int full, int current) = 0;
    virtual void UpdateHealthBarrPlus(int full, int current) = 0;
};

}  // namespace vastyn
