/*
 * Moves the camera once a frame toward a tracking point, and lets shakes push it off that point.
 * No shake undoes its own jolts: the follow step in onLateUpdate draws the camera back.
 */
#include "core/CameraController.hpp"

#include <algorithm>

namespace vastyn {

void CameraController::onCreate() {
    _thisTransform = &transform();
    // Where the camera was authored is its offset from the hero.
    _offsetPosition = _thisTransform->position();
    if (playerTracking) _trackingTransform = engine().find("_Player");
}

void CameraController::onStart() {
    _trackingPoint = _thisTransform->position();
}

void CameraController::onLateUpdate() {
    if (playerTracking && _trackingTransform)
        _trackingPoint = _trackingTransform->transform().position() + _offsetPosition;
    // At speed 3, a 0.02 s frame closes 6% of the gap; the clamp keeps a long frame from
    // overshooting.
    float k = std::clamp(engine().time().deltaTime() * speed, 0.0f, 1.0f);
    eng::Vec3 position = _thisTransform->position();
    _thisTransform->setPosition(position + (_trackingPoint - position) * k);
}

void CameraController::StartCameraShake(float pushForce) {
    ++_shakes;
    stopSequence(_shake);
    _shake = startSequence(CoroutineCameraShake(pushForce));
}

eng::Sequence CameraController::CoroutineCameraShake(float pushForce) {
    float force = pushForce;
    for (int i = 0; i < countPushes; ++i) {
        eng::Vec2 push = engine().random().insideUnitCircle() * force;
        eng::Vec3 p = _thisTransform->position();
        _thisTransform->setPosition({p.x + push.x, p.y + push.y, p.z});
        // Each jolt has 80% of the force before it, so the sixth has about a third of the first.
        force = force + (0 - force) * 0.2f;
        co_await eng::WaitForSeconds{0.1};
    }
}

}  // namespace vastyn
