/*
 * Eases the camera towards a point and size in short real-time steps, then starts a second
 * sequence that brings the old size back linearly on game time. The flight reads the starting size
 * before its first step, because that is the value handed back.
 */
#include "core/MoveCameraUnscaledTime.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"

namespace vastyn {

void MoveCameraUnscaledTime::onCreate() {
    _thisTransform = &transform();
}

eng::Camera* MoveCameraUnscaledTime::mainCamera() const {
    if (eng::Camera* main = eng::Camera::main(engine())) return main;
    return gameObject().getComponent<eng::Camera>();
}

eng::Sequence MoveCameraUnscaledTime::MoveCamera(eng::Vec3 target, float size, float selectSpeed) {
    eng::Engine& e = engine();
    // Keeps the camera's own depth, so the flight changes only x and y.
    target.z = _thisTransform->position().z;
    eng::Ref<eng::Camera> camera = mainCamera();
    const float startSize = camera ? camera->orthographicSize() : 0.0f;
    const double start = e.time().unscaledTime();
    // The share of the remaining way covered per step: a fixed step of 0.02 and a speed of 2 give
    // 4%. The clamp stops a high speed from overshooting.
    const float k = std::clamp(e.time().fixedDeltaTime() * selectSpeed, 0.0f, 1.0f);
    while (true) {
        // The flight ends by the clock, not on arrival, so a low speed can stop short of the
        // target.
        if (e.time().unscaledTime() - start >= kFlightSeconds) {
            if (camera) startSequence(CoroutineResize(startSize));
            co_return;
        }
        eng::Vec3 p = _thisTransform->position();
        _thisTransform->setPosition(p + (target - p) * k);
        if (camera)
            camera->setOrthographicSize(camera->orthographicSize() +
                                        (size - camera->orthographicSize()) * k);
        co_await eng::WaitForSecondsRealtime{0.02};
    }
}

eng::Sequence MoveCameraUnscaledTime::CoroutineResize(float size) {
    eng::Engine& e = engine();
    eng::Ref<eng::Camera> camera = mainCamera();
    if (!camera) co_return;
    const float from = camera->orthographicSize();
    const double start = e.time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>((e.time().time() - start) * (1.0 / kResizeSeconds));
        camera->setOrthographicSize(from + (size - from) * u);
        co_await eng::NextFrame{};
        if (!camera) co_return;
    }
    camera->setOrthographicSize(size);
}

}  // namespace vastyn
