/*
 * Moves one element per frame and keeps the drift since the last step back, so the wrap depends on
 * distance covered, not on position.
 */
#include "core/GenerationBackgroundEndGame.hpp"

#include <cmath>

namespace vastyn {

void GenerationBackgroundEndGame::onUpdate() {
    if (firstBackgroundElements.empty()) return;
    eng::GameObject* first = firstBackgroundElements.front().get();
    if (!first) return;
    const float dt = static_cast<float>(engine().time().deltaTime());
    eng::Vec2 step{direction.x * speedSprites * dt, direction.y * speedSprites * dt};
    _drifted = {_drifted.x + step.x, _drifted.y + step.y};
    const float gone = std::sqrt(_drifted.x * _drifted.x + _drifted.y * _drifted.y);
    if (repeatEvery > 0 && gone >= repeatEvery) {
        // Back by one repeat along the drift.
        const float back = repeatEvery / gone;
        // The overshoot is kept, so the motion stays even. With repeatEvery 10 and a drift of
        // (-10.5, 0), back is about 0.952: the step gains +10 and the drift becomes -0.5.
        step = {step.x - _drifted.x * back, step.y - _drifted.y * back};
        _drifted = {_drifted.x - _drifted.x * back, _drifted.y - _drifted.y * back};
    }
    eng::Transform& t = first->transform();
    const eng::Vec3 p = t.localPosition();
    t.setLocalPosition({p.x + step.x, p.y + step.y, p.z});
}

}  // namespace vastyn
