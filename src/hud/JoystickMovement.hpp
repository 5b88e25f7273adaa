#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/PointerDownHandler.hpp"
#include "platform/ui/PointerUpHandler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn {

class UIMovementPanelController;

// The floating movement joystick on the left of the screen. Any sideways pull
// runs the hero at full speed; pulling up or down sets the stairs switch that
// the stair zones read. Put on the touch area of its panel.
class JoystickMovement : public eng::Behaviour<JoystickMovement>,
                         public eng::PointerDownHandler,
                         public eng::PointerUpHandler,
                         public eng::DragHandler {
public:
    eng::Ref<eng::RectTransform> trCirculeStick;  // base
    eng::Ref<eng::RectTransform> trGoalStick;     // knob
    // Authored in world units; screen pixels once the component is created.
    float maxDistanceGoalStick = 1.0f;
    // From the first sideways drag until the finger is lifted.
    bool moving = false;

    eng::Vec3 direction() const { return _direction; }
    // True: the player asks to take stairs up.
    bool switcherStairs() const { return _stairsUp; }
    // Where the base rests, in screen pixels; keys and controller sticks put their finger down
    // here.
    eng::Vec2 restScreenPosition() const;

    void onCreate() override;
    void onPointerDown(const eng::PointerEventData& data) override;
    void onDrag(const eng::PointerEventData& data) override;
    void onPointerUp(const eng::PointerEventData& data) override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    void setStairsUp(bool value);
    void followScreenSize();

    eng::Ref<UIMovementPanelController> _uiMovementPanelController;
    // Kept as the anchored position, so that a resized window puts the base
    // back where the layout has it.
    eng::Vec2 _startStickPosition;
    eng::Vec3 _direction{};
    bool _stairsUp = true;
    float _screenHeight = 0;  // at which maxDistanceGoalStick was converted
};

}  // namespace vastyn
