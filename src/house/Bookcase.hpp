#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class BoxCollider2D;
class Collider;
class SpriteRenderer;
}  // namespace eng

namespace vastyn {

class ListElementsForHitting;
class PlayerAction;
class SoundsController;

// A bookcase the hero can topple onto zombies. Its own box is the trigger the
// hero walks into; the child "Collision" (tag "B") is the solid box that
// blocks walkers once it lies. Standing, it offers the drop on the action
// button; lying, the jump over it. The fall crushes every zombie hit area
// under it at the impact; the boss smashes it.
class Bookcase : public eng::Behaviour<Bookcase> {
public:
    enum class State { Standing, Falling, Lying, Smashed };

    static constexpr int kImpactFrame = 4;
    static constexpr double kFrameSeconds = 0.15;
    static constexpr float kImpactRadius = 1.2f;

    // Authored settings. The last fall frame is the lying bookcase.
    std::vector<eng::SpritePtr> spritesDrop;
    eng::SpritePtr spriteStandartBookcase;
    eng::SpritePtr spriteSelectBookcase;
    eng::SpritePtr spriteSelectDropBookcase;
    eng::SpritePtr spriteDestroyBookcase;
    uint32_t layerEnemy = 0;
    eng::AudioClipPtr clipDrop;

    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    void Drop();
    // The boss walks through it: no fall goes on, nothing blocks or offers anything.
    void DestroyBookcase();

    bool dropped() const { return _dropped; }
    bool contact() const { return _contact; }
    float posX() const { return _posX; }
    State state() const;
    static const char* stateName(State s);

private:
    eng::Sequence DropedBookcase();
    void Impact();
    void OfferJumpOver();
    void findPlayerAction();
    void show(const eng::SpritePtr& sprite);

    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Ref<PlayerAction> _playerAction;
    eng::Ref<eng::BoxCollider2D> _collCollision;
    eng::Ref<eng::BoxCollider2D> _collTriger;
    eng::Ref<ListElementsForHitting> _listElementsForHitting;
    eng::Ref<SoundsController> _soundsController;
    bool _dropped = false;
    bool _contact = false;
    bool _smashed = false;
    float _posX = 0;
    eng::SequenceHandle _fall;
    std::vector<eng::Collider*> _found;
};

}  // namespace vastyn
