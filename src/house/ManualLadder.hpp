#pragma once

#include "platform/core/Core.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

class PlayerAction;

// A zone at the foot or the top of a ladder. While the hero stands in it the
// ladder is highlighted and the action button offers the climb; ManualLadderUp
// and ManualLadderDown say which way.
class ManualLadder : public eng::Component {
public:
    // Authored settings: the highlight, where the climb starts and ends, and
    // the floor it ends on.
    eng::SpritePtr spriteSelectLadder;
    eng::Vec2 startPosition;
    eng::Vec2 endPosition;
    eng::Ref<eng::GameObject> goPlatrofm;

    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void remapRefs(eng::RefRemap& remap) override { remap(goPlatrofm); }

    int platform() const { return _platform; }
    eng::SpriteRenderer* spriteRendererLadder() const { return _spriteRendererLadder.get(); }

protected:
    ManualLadder() = default;
    ManualLadder(const ManualLadder&) = default;
    // Runs the climb this zone offers.
    virtual void Climb(PlayerAction& action) = 0;

private:
    // The hero may be placed after the layout.
    void findPlayerAction();

    eng::Ref<eng::SpriteRenderer> _spriteRendererLadder;
    eng::Ref<PlayerAction> _playerAction;
    int _platform = -1;
};

}  // namespace vastyn
