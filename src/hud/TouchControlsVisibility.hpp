#pragma once

#include <vector>

#include "platform/core/Core.hpp"

namespace eng {
class CanvasGroup;
}

namespace vastyn {

// Shows the on-screen joysticks and buttons to a player who touches the
// screen and fades them out for one who plays with keys, the mouse or a
// controller, so that they do not cover the house; a touch brings them back
// at once. Faded out they still work: keys and controllers press them
// through the fingers the input layer makes. Counts real time, so the fade
// goes on while the game is paused.
class TouchControlsVisibility : public eng::Behaviour<TouchControlsVisibility> {
public:
    enum class State { Shown, Fading, Hidden };

    // The groups that fade together (joysticks, buttons).
    std::vector<eng::Ref<eng::CanvasGroup>> groups;
    // Seconds from shown to hidden (authored: hero.json, controls.touchControlsFade).
    float fadeSeconds = 0.4f;

    State state() const;
    static const char* stateName(State s);
    float alpha() const { return _alpha; }

    void onUpdate() override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    void apply();

    float _alpha = 1;
};

}  // namespace vastyn
