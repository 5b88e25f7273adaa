#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class Camera;
}

namespace vastyn {

// Flies the camera to a point and zooms it in real time, so it works while
// the game is frozen (the boss's entrance).
class MoveCameraUnscaledTime : public eng::Behaviour<MoveCameraUnscaledTime> {
public:
    static constexpr double kFlightSeconds = 5.0;
    static constexpr double kResizeSeconds = 2.0;

    void onCreate() override;

    // Exactly five seconds of real time towards `target` and orthographic size
    // `size`, then hands the size back over two seconds of game time. The
    // caller starts it and may wait for its end.
    eng::Sequence MoveCamera(eng::Vec3 target, float size, float selectSpeed);

private:
    eng::Sequence CoroutineResize(float size);
    eng::Camera* mainCamera() const;

    eng::Transform* _thisTransform = nullptr;
};

}  // namespace vastyn
