#pragma once

#include "platform/core/Core.hpp"
#include "platform/physics/Collider.hpp"

namespace vastyn {

class ButtonAction;
class IPlayerAction;

// On the hero's body collider: a somersault ends when it hits something, and
// rolling into a bookcase works like pressing the action button beside it.
class PlayerContact : public eng::Behaviour<PlayerContact> {
public:
    // Found at "Canvases/CanvasPanel/ButtonAction" when not set.
    eng::Ref<ButtonAction> buttonAction;

    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(eng::Collider& other) override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    eng::Ref<IPlayerAction> _playerAction;
};

}  // namespace vastyn
