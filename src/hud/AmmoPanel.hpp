#pragma once

#include "hud/IAmmoPanel.hpp"
#include "hud/IHudWeapons.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

class JoystickAttack;

// The current weapon's bullets on "Canvases/CanvasText/AmmoPanel": the
// magazine in its text "Main", the reserve in "Additional" (empty for a
// weapon that never runs out). It floats above the hero, a little ahead of
// him, and while he aims it goes out along the aim, so the numbers stay where
// the player looks, never past the screen's edge; it glides there after
// everything has moved each frame.
class AmmoPanel : public eng::Behaviour<AmmoPanel>, public IAmmoPanel {
public:
    // World units along the aim, and above the hero's feet.
    static constexpr float kAimReach = 4.0f;
    static constexpr float kHeight = 3.7f;
    // The share of the way to its place it goes per second of game time.
    static constexpr float kFollow = 5.0f;

    // Authored: the weapons whose counts it shows.
    eng::Ref<IHudWeapons> managerWeapons;
    // The player is aiming.
    bool aiming = false;

    // Finds its texts.
    void onCreate() override;
    // Finds the hero and the camera, and follows the attack joystick's aiming
    // ("Canvases/CanvasPanel/AttackPanel").
    void onStart() override;
    void onLateUpdate() override;

    // IAmmoPanel: the current weapon's magazine and reserve.
    void SetMainAmmo() override;
    void SetAdditionalAmmo() override;

    void Aiming() { aiming = true; }
    void NonAiming() { aiming = false; }
    // Show or hide both texts.
    void ViewTexts();
    void UnViewTexts();

    // Where it is going, in world units: above the hero and out along the
    // aim while aiming, else one unit to the side he faces.
    eng::Vec3 targetPoint() const;
    // One frame's glide from `position` towards `target` (screen pixels), `dt` seconds.
    static eng::Vec2 glide(eng::Vec2 position, eng::Vec2 target, float dt);
    // `point` moved so that a panel of `halfSize` around it lies on a screen of `screen`.
    static eng::Vec2 keepOnScreen(eng::Vec2 point, eng::Vec2 halfSize, eng::Vec2 screen);

    eng::Text* mainText() const { return _mainText.get(); }
    eng::Text* additionalText() const { return _additionalText.get(); }

    void remapRefs(eng::RefRemap& remap) override {
        remap(managerWeapons);
        remap(_mainText);
        remap(_additionalText);
    }

private:
    eng::Ref<eng::GameObject> _player;
    eng::Ref<eng::Camera> _cameraMain;
    eng::Ref<JoystickAttack> _joyAttack;
    eng::Ref<eng::Text> _mainText;
    eng::Ref<eng::Text> _additionalText;
};

}  // namespace vastyn
