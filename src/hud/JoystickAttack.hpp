#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/PointerDownHandler.hpp"
#include "platform/ui/PointerUpHandler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn {

class IAttackMagazine;
class IReloadAnimation;

// The floating attack joystick on the right of the screen: touching it aims,
// pulling the knob past two thirds of its range fires, and the aim follows the
// finger smoothly (more slowly while firing). Put on the touch area of its panel.
class JoystickAttack : public eng::Behaviour<JoystickAttack>,
                       public eng::PointerDownHandler,
                       public eng::PointerUpHandler,
                       public eng::DragHandler {
public:
    // The weapons; while there are none the magazine counts as loaded.
    eng::Ref<IAttackMagazine> managerWeapons;
    eng::Ref<eng::RectTransform> trCirculeStick;  // base
    eng::Ref<eng::RectTransform> trGoalStick;     // knob
    // Authored in world units; screen pixels once the component is created.
    float maxDistanceGoalStick = 1.0f;
    // Squared firing radius in pixels, (maxDistanceGoalStick / 1.5)^2.
    float attackDistance = 0;

    eng::Event<> StartAttackEvent;
    eng::Event<> EndAttackEvent;
    eng::Event<> StartAimingEvent;
    eng::Event<> EndAimingEvent;

    bool attack() const { return _attack; }
    void setAttack(bool value);
    bool aiming() const { return _aiming; }
    // The smoothed aim the weapons use.
    eng::Vec2 direction() const { return _currentDirection.xy(); }
    // The aim the smoothing moves towards.
    eng::Vec2 targetDirection() const { return _direction.xy(); }
    eng::Vec2 restScreenPosition() const;

    // A weapon that starts reloading stops the aiming.
    void EndAiming();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPointerDown(const eng::PointerEventData& data) override;
    void onDrag(const eng::PointerEventData& data) override;
    void onPointerUp(const eng::PointerEventData& data) override;
    void remapRefs(eng::RefRemap& remap) override;

private:
    void beginAiming(eng::Vec2 pointer);
    void endAiming();
    bool hasBullets() const;
    bool reloading();
    void stopReload();
    void findPlayer();
    void followScreenSize();

    eng::Ref<eng::GameObject> _trPlayer;
    eng::Ref<IReloadAnimation> _playerAnimation;
    eng::Vec2 _startStickPosition;  // anchored, as for the movement joystick
    eng::Vec3 _direction{};
    eng::Vec3 _currentDirection{};
    float _directionLerpSmoothing = 1;
    bool _attack = false;
    bool _aiming = false;
    float _screenHeight = 0;
};

}  // namespace vastyn
