#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace vastyn {

class ListZombieHead;

// A head blown off by a killing head hit: it flies up spinning, bursts where
// it lands and goes back to its pool.
class ZombieHead : public eng::Behaviour<ZombieHead> {
public:
    static constexpr float kSpin = 420.0f;  // degrees per second
    static constexpr float kImpulseMin = 14.0f;
    static constexpr float kImpulseMax = 16.0f;
    static constexpr double kBurstFrameSeconds = 0.09;

    void onCreate() override;
    void onCollisionEnter(eng::Collider& other) override;

    void Push(eng::Vec2 pos, const eng::SpritePtr& sprite,
              const std::vector<eng::SpritePtr>& spritesBoom);

    void setListZombieHead(ListZombieHead* pool) { _listZombieHead = pool; }
    bool bursting() const { return _bursting; }

private:
    eng::Sequence Burst();

    eng::Ref<eng::Rigidbody2D> _rigid;
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Ref<ListZombieHead> _listZombieHead;
    // The body's own set, which outlives the flight.
    const std::vector<eng::SpritePtr>* _spritesBoom = nullptr;
    bool _bursting = false;
};

}  // namespace vastyn
