#pragma once

#include "hud/IHealthBarr.hpp"
#include "hud/TrailingBarr.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

// The hero's health bar on "Canvases/CanvasInfoPanel/Field/Barrs/HealthBarr":
// a loss shows at once and the lighter trailing bar catches up after a
// pause; healing fills both at once.
class UIHealthBarrController : public eng::Behaviour<UIHealthBarrController>, public IHealthBarr {
public:
    // Authored: the bar and the trailing bar behind it (filled images).
    eng::Ref<eng::Image> imageHealthBarr;
    eng::Ref<eng::Image> imageEffect;

    void UpdateHealthBarrMinus(int full, int current) override;
    void UpdateHealthBarrPlus(int full, int current) override;

    // A trailing animation is running.
    bool activeEffect() const { return _trail.activeEffect(); }

    void remapRefs(eng::RefRemap& remap) override {
        remap(imageHealthBarr);
        remap(imageEffect);
    }

private:
    TrailingBarr _trail;
};

}  // namespace vastyn
