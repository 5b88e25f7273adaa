#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/LineRenderer.hpp"

namespace vastyn {

class PoolShootingLine;

// One tracer: a two-point line that shows its textures in turn, then hands
// itself back to its pool (its parent) and goes out.
class ShootingLineController : public eng::Behaviour<ShootingLineController> {
public:
    // Authored settings: the animation's frames and its whole length in seconds.
    std::vector<eng::SpritePtr> textures;
    float duratuinAnimation = 0.12f;

    void onCreate() override;

    // From a to b, `widthLine` units wide; the object comes on for it.
    void StartAnimation(eng::Vec2 a, eng::Vec2 b, float widthLine);

private:
    eng::Sequence Animation();

    eng::Ref<eng::LineRenderer> _lineRenderer;
    eng::Ref<PoolShootingLine> _poolShootingLine;
};

}  // namespace vastyn
