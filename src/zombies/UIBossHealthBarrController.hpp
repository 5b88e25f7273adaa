#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class Image;
}

namespace vastyn {

class StartBoss;

// The boss's health bar at the top of the screen: hidden until the fight
// starts, then filled over a moment of real time (the game may still be
// frozen), then showing what health the boss has left; hidden again once his
// corpse is gone.
class UIBossHealthBarrController : public eng::Behaviour<UIBossHealthBarrController> {
public:
    static constexpr double kFillSeconds = 1.2;
    static constexpr double kFillStep = 0.02;

    // Authored settings: the filling image and its frame.
    eng::Ref<eng::Image> imageHealthBarr;
    eng::Ref<eng::Image> imageField;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    void ActivateHealthBarr();
    void DeathBoss();
    void UpdateFillAmountValue(float value);

    // The filling image is on (filling, or showing the boss's health).
    bool visible() const;
    // Both images are on and the filling is over.
    bool shown() const;
    float fill() const;

private:
    eng::Sequence CoroutineFill();

    eng::SequenceHandle _fill;
};

}  // namespace vastyn
