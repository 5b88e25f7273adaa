#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

// The lighter bar behind a HUD bar that shows what was just lost: a loss
// shows on the bar at once and the trailing bar follows it after a pause with
// an accelerating curve; a gain moves both at once. The health and the energy
// bar each keep one.
class TrailingBarr {
public:
    // Game seconds the trailing bar holds before it follows, and the seconds it takes.
    static constexpr double kPause = 0.5;
    static constexpr double kDuration = 0.7;

    // current / full; 0 for a bar with nothing to fill (full <= 0), never a
    // division by zero.
    static float fill(int full, int current);

    // The bar drops to the new fill and a trailing animation towards it
    // (re)starts, a sequence of `owner`.
    void loss(eng::Component& owner, eng::Image* bar, const eng::Ref<eng::Image>& effect, int full,
              int current);
    // Both bars take the new fill. A running trailing animation goes on
    // towards its own, older target.
    void gain(eng::Image* bar, eng::Image* effect, int full, int current);

    bool activeEffect() const { return _activeEffect; }

private:
    eng::Sequence Effect(eng::Engine& engine, eng::Ref<eng::Image> effect, float target);

    eng::SequenceHandle _effect;
    bool _activeEffect = false;
};

}  // namespace vastyn
