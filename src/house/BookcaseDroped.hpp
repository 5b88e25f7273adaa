#pragma once

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class BoxCollider2D;
class Collider;
class SpriteRenderer;
}  // namespace eng

namespace vastyn {

class PlayerAction;

// A bookcase lying across the floor from the start: it blocks walkers
// (child "Collision", tag "B") and offers the jump over it.
class BookcaseDroped : public eng::Behaviour<BookcaseDroped> {
public:
    // Authored settings.
    eng::SpritePtr spriteDrop;
    eng::SpritePtr spriteSelectDropBookcase;
    eng::SpritePtr spriteDestroyBookcase;

    void onStart() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    void DestroyBookcase();

    float posX() const { return _posX; }
    bool smashed() const { return _smashed; }

private:
    void show(const eng::SpritePtr& sprite);

    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Ref<PlayerAction> _playerAction;
    eng::Ref<eng::BoxCollider2D> _collCollision;
    eng::Ref<eng::BoxCollider2D> _collTriger;
    float _posX = 0;
    bool _smashed = false;
};

}  // namespace vastyn
