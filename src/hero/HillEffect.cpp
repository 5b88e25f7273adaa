/*
 * Plays a short run of sprites with a sound, then blanks the renderer again. Both public play
 * methods go through Play, which stops an earlier sequence first so that two never write to the
 * same renderer. The parent's death event leads to CloseHillEffect, which clears the sprite itself
 * because a stopped sequence doesn't reach its own last line.
 */
#include "hero/HillEffect.hpp"

#include "core/SoundsController.hpp"
#include "hero/PlayerHealth.hpp"

namespace vastyn {

void HillEffect::onCreate() {
    _spriteRenderer = gameObject().getComponent<eng::SpriteRenderer>();
    if (_spriteRenderer) _spriteRenderer->setSprite(nullptr);
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    if (eng::GameObject* parent = gameObject().parent())
        if (auto* health = parent->getComponent<PlayerHealth>())
            health->eventDeathVastyn.subscribe(this, [this] { CloseHillEffect(); });
}

void HillEffect::PlayStandartHillEffect() { Play(spritesStandartHillEffect, spriteEndStandartHillEffect, 1.0f); }

void HillEffect::PlaySmallHillEffect() { Play(spritesSmallHillEffect, spriteEndSmallHillEffect, 0.5f); }

void HillEffect::Play(const std::vector<eng::SpritePtr>& frames, const eng::SpritePtr& closing, float volume) {
    if (_started) stopSequence(_effect);
    if (_soundsController) _soundsController->PlayOneShot(audioClipHill, volume);
    _started = true;
    _effect = startSequence(CoroutineHillEffect(frames, closing));
}

// Both arguments are copies, since the sequence outlives the call that started it. Three frames
// would show for 0.12, 0.14 and 0.16 seconds, then the closing sprite for 0.18.
eng::Sequence HillEffect::CoroutineHillEffect(std::vector<eng::SpritePtr> frames, eng::SpritePtr closing) {
    double t = kFirstFrameSeconds;
    for (const eng::SpritePtr& frame : frames) {
        if (_spriteRenderer) _spriteRenderer->setSprite(frame);
        co_await eng::WaitForSeconds{t};
        t += kFrameSlowdown;
    }
    if (_spriteRenderer) _spriteRenderer->setSprite(closing);
    co_await eng::WaitForSeconds{t};
    if (_spriteRenderer) _spriteRenderer->setSprite(nullptr);
}

void HillEffect::CloseHillEffect() {
    if (!_started) return;
    stopSequence(_effect);
    if (_spriteRenderer) _spriteRenderer->setSprite(nullptr);
}

}  // namespace vastyn
