#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The level camera: follows the hero smoothly and shakes when a weapon fires.
class CameraController : public eng::Behaviour<CameraController> {
public:
    // Following stiffness: the share of the gap closed per second.
    float speed = 3;
    // Jolts in one shake.
    int countPushes = 6;
    bool playerTracking = false;

    const eng::Vec3& offsetPosition() const { return _offsetPosition; }

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

    // Stops a running shake and starts one with this force.
    void StartCameraShake(float pushForce);
    // Shakes started since the camera was made.
    int shakes() const { return _shakes; }

private:
    eng::Sequence CoroutineCameraShake(float pushForce);

    eng::Transform* _thisTransform = nullptr;
    // The hero, whose transform is followed.
    eng::Ref<eng::GameObject> _trackingTransform;
    eng::SequenceHandle _shake;
    eng::Vec3 _trackingPoint;
    eng::Vec3 _offsetPosition;
    int _shakes = 0;
};

}  // namespace vastyn
