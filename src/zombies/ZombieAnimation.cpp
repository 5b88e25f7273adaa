/*
 * Shows a set of frames one after another on the object's sprite renderer, in a loop or once. Each
 * start stops the sequence before it, so two sets never alternate on the renderer. The sequences
 * hold pointers to the caller's frames, which have to stay in place while they play.
 */
#include "zombies/ZombieAnimation.hpp"

#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

void ZombieAnimation::onCreate() {
    _spriteRenderer = gameObject().getComponent<eng::SpriteRenderer>();
}

void ZombieAnimation::show(const eng::SpritePtr& sprite) {
    if (_spriteRenderer) _spriteRenderer->setSprite(sprite);
}

void ZombieAnimation::restart(eng::Sequence seq) {
    stopSequence(_handle);
    _handle = startSequence(std::move(seq));
}

void ZombieAnimation::StartLoopAnimation(const Frames& sprites, float timeOnFrame) {
    _current = &sprites;
    restart(Loop(&sprites, timeOnFrame));
}

void ZombieAnimation::StartAnimation(const Frames& sprites, float timeOnFrame) {
    _current = &sprites;
    restart(Once(&sprites, timeOnFrame));
}

eng::Sequence ZombieAnimation::Loop(const Frames* sprites, float timeOnFrame) {
    // Leaves before the loop, which would index an empty list and take a remainder by zero.
    if (sprites->empty()) {
        show(nullptr);
        co_return;
    }
    for (size_t f = 0;; f = (f + 1) % sprites->size()) {
        show((*sprites)[f]);
        co_await eng::WaitForSeconds{timeOnFrame * scaleLoopAnimation};
    }
}

eng::Sequence ZombieAnimation::Once(const Frames* sprites, float timeOnFrame) {
    if (sprites->empty()) show(nullptr);
    // The last frame stays on the renderer when the sequence ends.
    for (const eng::SpritePtr& s : *sprites) {
        show(s);
        co_await eng::WaitForSeconds{timeOnFrame};
    }
}

}  // namespace vastyn
