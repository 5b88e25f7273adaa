#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
}

namespace vastyn {

// Plays a zombie's frames on its root's renderer, one animation at a time:
// a new one stops the last. The frames are the body's own authored sets,
// which outlive the animation, so they are not copied.
class ZombieAnimation : public eng::Behaviour<ZombieAnimation> {
public:
    using Frames = std::vector<eng::SpritePtr>;

    // Multiplies the frame time of looping animations, read at every frame
    // (heavier zombies walk slower with it).
    float scaleLoopAnimation = 1.0f;

    void onCreate() override;

    // No frames show nothing, and the animation ends.
    void StartLoopAnimation(const Frames& sprites, float timeOnFrame);
    void StartAnimation(const Frames& sprites, float timeOnFrame);

    eng::SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }
    // The frames shown now, for tests and the state report; null when none play.
    const Frames* current() const { return _current; }

protected:
    // Stops the running animation and starts `seq` as the one running.
    void restart(eng::Sequence seq);
    void show(const eng::SpritePtr& sprite);

    const Frames* _current = nullptr;

private:
    eng::Sequence Loop(const Frames* sprites, float timeOnFrame);
    eng::Sequence Once(const Frames* sprites, float timeOnFrame);

    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::SequenceHandle _handle;
};

}  // namespace vastyn
