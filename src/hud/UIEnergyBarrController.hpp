#pragma once

#include "hud/IEnergyBarr.hpp"
#include "hud/TrailingBarr.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

// The hero's energy bar on "Canvases/CanvasInfoPanel/Field/Barrs/EnergyBarr":
// a loss shows at once and the lighter trailing bar catches up after a
// pause; recovery fills both at once.
class UIEnergyBarrController : public eng::Behaviour<UIEnergyBarrController>, public IEnergyBarr {
public:
    // Authored: the bar and the trailing bar behind it (filled images).
    eng::Ref<eng::Image> imageBarr;
    eng::Ref<eng::Image> imageEffect;

    void UpdateBarrMinus(int full, int current) override;
    void UpdateBarrPlus(int full, int current) override;

    // A trailing animation is running.
    bool activeEffect() const { return _trail.activeEffect(); }

    void remapRefs(eng::RefRemap& remap) override {
        remap(imageBarr);
        remap(imageEffect);
    }

private:
    TrailingBarr _trail;
};

}  // namespace vastyn
