#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {

class SoundsController;

// The healing sparkle over the hero when a med kit is used, on "_Player/HillEffect".
// Each frame stays a little longer than the one before, so the effect slows
// as it fades; the hero's death cuts it.
class HillEffect : public eng::Behaviour<HillEffect> {
public:
    static constexpr double kFirstFrameSeconds = 0.12;
    static constexpr double kFrameSlowdown = 0.02;

    // Authored settings.
    std::vector<eng::SpritePtr> spritesStandartHillEffect;
    eng::SpritePtr spriteEndStandartHillEffect;
    std::vector<eng::SpritePtr> spritesSmallHillEffect;
    eng::SpritePtr spriteEndSmallHillEffect;
    eng::AudioClipPtr audioClipHill;

    void onCreate() override;

    void PlayStandartHillEffect();
    void PlaySmallHillEffect();
    void CloseHillEffect();

    bool playing() const { return _effect.running(); }

private:
    void Play(const std::vector<eng::SpritePtr>& frames, const eng::SpritePtr& closing, float volume);
    eng::Sequence CoroutineHillEffect(std::vector<eng::SpritePtr> frames, eng::SpritePtr closing);

    eng::Ref<SoundsController> _soundsController;
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::SequenceHandle _effect;
    bool _started = false;
};

}  // namespace vastyn
