#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class PlayerAction;

// A zone at a pit's edge: while the hero stands in it, the action button
// jumps down along a curve through p1 to p2 on the floor below.
class JumpIntoThePit : public eng::Behaviour<JumpIntoThePit> {
public:
    // Authored settings.
    eng::Vec2 p1;
    eng::Vec2 p2;
    eng::Ref<eng::GameObject> goPlatform;

    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void remapRefs(eng::RefRemap& remap) override { remap(goPlatform); }

    // Puts the jump on the action button.
    void ActivateAction();

    int platform() const { return _platform; }

private:
    // The hero may be placed after the layout.
    void findPlayerAction();
    eng::Ref<PlayerAction> _playerAction;
    int _platform = -1;
};

}  // namespace vastyn
