#pragma once

#include "platform/core/Core.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Image;
}

namespace vastyn {

class MenuWeaponsManager;
class SoundsController;

// The big weapon picture's mock shot whenever something is gained for it: a
// recoil up and back with the muzzle frames and the weapon's own shot sound;
// three shots for elite status, cutting a single shot short. On
// `.../Showcase/BigWeapon`.
class AnimationImageBigWeapon : public eng::Behaviour<AnimationImageBigWeapon> {
public:
    static constexpr double kRecoilSeconds = 0.05;
    static constexpr double kReturnSeconds = 0.3;
    static constexpr double kFirstFrameSeconds = 0.06;
    static constexpr double kSecondFrameSeconds = 0.1;
    static constexpr eng::Vec3 kRecoil{-120, 100, 0};
    static constexpr float kRecoilAngle = 30;

    int executionOrder() const override { return workshop::kOrderBigWeapon; }
    void onCreate() override;
    void onStart() override;
    // A shot stopped with the page would leave the picture tilted.
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override;

    void OneShot(int number);
    void ThreeShot();

    // Shots started since the page was made, and those cut off.
    int shotsStarted() const { return _shotsStarted; }
    int shotsCut() const { return _shotsCut; }

private:
    eng::Sequence Shots(int count);
    eng::Sequence MuzzleFlash();
    void place(eng::Vec3 position, float angle);
    void showFrame(int frame);

    eng::Ref<SoundsController> _sounds;
    eng::Ref<MenuWeaponsManager> _manager;
    eng::Ref<eng::Image> _image;
    eng::SequenceHandle _oneShot;
    int _shotsStarted = 0;
    int _shotsCut = 0;
};

}  // namespace vastyn
