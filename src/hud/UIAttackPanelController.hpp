#pragma once

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

// Shows on the attack joystick's field whether the hero is firing.
class UIAttackPanelController : public eng::Behaviour<UIAttackPanelController> {
public:
    eng::Ref<eng::Image> imageJoystickField;
    eng::SpritePtr spriteJoystickFieldNotFire;
    eng::SpritePtr spriteJoystickFieldFire;

    // Subscribes to the attack joystick on the same object.
    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    void StartAttack();
    void EndAttack();
};

}  // namespace vastyn
