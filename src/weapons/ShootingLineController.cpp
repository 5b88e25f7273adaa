/*
 * Plays one tracer from the moment a shot places it until it returns to the pool found on its
 * parent at creation.
 */
#include "weapons/ShootingLineController.hpp"

#include "weapons/PoolShootingLine.hpp"

namespace vastyn {

void ShootingLineController::onCreate() {
    _lineRenderer = gameObject().getComponent<eng::LineRenderer>();
    if (eng::GameObject* parent = gameObject().parent())
        _poolShootingLine = parent->getComponent<PoolShootingLine>();
}

void ShootingLineController::StartAnimation(eng::Vec2 a, eng::Vec2 b, float widthLine) {
    if (eng::LineRenderer* line = _lineRenderer.get()) {
        line->setPosition(0, {a.x, a.y, 0});
        line->setPosition(1, {b.x, b.y, 0});
        line->setWidthMultiplier(widthLine);
        if (!textures.empty()) line->setTexture(textures.front());
    }
    // Switched on once the ends, width and first texture are set, so the last shot's line does not
    // show.
    gameObject().setActive(true);
    startSequence(Animation());
}

eng::Sequence ShootingLineController::Animation() {
    // The length is shared equally: 0.12 s over 4 textures gives 0.03 s each. Without textures the
    // line stands for the whole length.
    const double frame = textures.empty()
                             ? duratuinAnimation
                             : duratuinAnimation / static_cast<double>(textures.size());
    if (textures.empty()) co_await eng::WaitForSeconds{frame};
    for (const eng::SpritePtr& t : textures) {
        if (eng::LineRenderer* line = _lineRenderer.get()) line->setTexture(t);
        co_await eng::WaitForSeconds{frame};
    }
    // There is no wait between the return and the switching off, so no shot can take the line and
    // then have it hidden.
    if (PoolShootingLine* pool = _poolShootingLine.get()) pool->AddShootingLine(*this);
    gameObject().setActive(false);
}

}  // namespace vastyn
