#pragma once

#include <vector>

#include "platform/core/Core.hpp"

namespace vastyn {

class ShootingLineController;

// The tracers, on "STATIC": made in advance, one a frame, from the level's
// first frame; a shot takes the idle one waiting longest, or makes one more
// when all are showing, so the pool grows to the most tracers ever seen at
// once and keeps them. Nothing is made once it has grown.
class PoolShootingLine : public eng::Behaviour<PoolShootingLine> {
public:
    // Authored settings: the tracer template (a LineRenderer and a
    // ShootingLineController) and how many to make in advance.
    eng::Ref<eng::GameObject> prefShootingLine;
    int countShootingLine = 24;

    void onStart() override;

    // One tracer from a to b, `widthLine` units wide.
    void ShowLine(eng::Vec2 a, eng::Vec2 b, float widthLine);
    // A tracer whose animation ended comes back.
    void AddShootingLine(ShootingLineController& line);

    // Idle tracers, and those made in all.
    int pooled() const { return static_cast<int>(_poolShootigLineController.size()); }
    int made() const { return _made; }
    int showing() const { return _made - pooled(); }

private:
    eng::Sequence WarmUp();
    ShootingLineController* makeLine();

    std::vector<eng::Ref<ShootingLineController>> _poolShootigLineController;
    int _made = 0;
};

}  // namespace vastyn
