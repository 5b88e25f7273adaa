#pragma once

#include <vector>

#include "house/IEffectHitGround.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
}

namespace vastyn {

// The ring of blood splashes and scenery hit marks, on the main camera: the
// copies are its children, so a mark moves with the camera while it shows.
// Each effect shows 0.3 s, then fades out over half a second.
class EffectHitController : public eng::Behaviour<EffectHitController>, public IEffectHitGround {
public:
    struct EffectHit {
        eng::Ref<eng::GameObject> thisTransform;
        eng::Ref<eng::SpriteRenderer> thisSpriteRenderer;
    };

    static constexpr double kShowSeconds = 0.3;
    static constexpr float kFadeRate = 2.0f;

    // Authored settings.
    eng::Ref<eng::GameObject> prefEffectHit;
    std::vector<eng::SpritePtr> spritesBlood;
    std::vector<eng::SpritePtr> spritesGround;
    int countInstantite = 0;

    void onStart() override;

    void ActivateEffectBlood(eng::Vec2 pos, eng::Vec2 dir);
    void ActivateEffectHitGround(eng::Vec2 pos, eng::Vec2 dir) override;

    int numberActivateEffectHit() const { return _numberActivateEffectHit; }
    const std::vector<EffectHit>& effectsHit() const { return _effectsHit; }
    // Copies made so far (the pool fills one a frame).
    int made() const { return _made; }

private:
    eng::Sequence CreatePool();
    eng::Sequence Fade(size_t slot);
    // Takes the next slot: shows `sprite` at pos, its x axis towards pos + toward.
    void Activate(eng::Vec2 pos, eng::Vec2 toward, const std::vector<eng::SpritePtr>& sprites,
                  eng::Color color);

    std::vector<EffectHit> _effectsHit;
    int _numberActivateEffectHit = 0;
    int _made = 0;
};

}  // namespace vastyn
