#pragma once

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

// Shows the stairs switch of the movement joystick: its field and the small
// indicator point up or down.
class UIMovementPanelController : public eng::Behaviour<UIMovementPanelController> {
public:
    eng::Ref<eng::Image> imageJoystickField;
    eng::Ref<eng::Image> imageIndicatorStairs;
    eng::SpritePtr spriteJoystickFieldStairsUp;
    eng::SpritePtr spriteJoystickFieldStairsDown;
    eng::SpritePtr spriteIndicatorStairsUp;
    eng::SpritePtr spriteIndicatorStairsDown;

    void SwitchDirectionStairs(bool upStairs);

    void remapRefs(eng::RefRemap& remap) override;
};

}  // namespace vastyn
