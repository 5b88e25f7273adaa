#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class JoystickAttack;

// The spread indicator, "DYNAMIC/Player/IndicatorDispersion", on while the
// hero aims: its marks "Ind0" and "Ind1" stand 10 units along the aim at the
// two furthest points a bullet of the current weapon can fly to, each turned
// across the aim towards the other.
class IndicatorDispersion : public eng::Behaviour<IndicatorDispersion> {
public:
    // Authored; found at its place in the controls when not set.
    eng::Ref<JoystickAttack> joystickAttack;
    // The shot point "_Player/WeaponPoint/Laser", found before the first frame when not set.
    eng::Ref<eng::GameObject> pointShot;

    // The current weapon's spread, set as it is selected.
    void setDispersion(float value) { _dispersion = value; }
    float dispersion() const { return _dispersion; }

    void onCreate() override;
    void onStart() override;
    // After the aim and the weapon in hand have moved this frame.
    void onLateUpdate() override;
    void remapRefs(eng::RefRemap& remap) override;

    // The marks for aim d from the shot point p.
    void Place(eng::Vec2 p, eng::Vec2 d);

private:
    eng::Ref<eng::GameObject> _ind0;
    eng::Ref<eng::GameObject> _ind1;
    float _dispersion = 0;
};

}  // namespace vastyn
