#pragma once

#include "hero/IControllablePlayer.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace vastyn {

class IPlayerEnergy;
class IPlayerHealth;
class IPlayerRebornEffect;
class PlayerController;
class SoundsController;

// The hero's body on `_Player`: sets his velocity, turns him to face where he
// runs, holds the gravity used in the air and runs the revival.
class Player : public eng::Behaviour<Player>, public IControllablePlayer {
public:
    // Gravity scale while the feet touch nothing.
    static constexpr float kMaxGravityScale = 14.0f;
    // Seconds of game time without damage after a revival.
    static constexpr double kRebornResist = 3.5;

    void onCreate() override;
    void onStart() override;

    // IControllablePlayer
    eng::Transform& thisTransform() override { return transform(); }
    eng::Vec2 posVec2() const override { return transform().position().xy(); }
    eng::Vec3 posVec3() const override { return transform().position(); }
    // Replaces the whole velocity, so a released joystick stops him at once;
    // turns him when he runs the other way.
    void Move(float speed, eng::Vec2 direction) override;

    // Full energy and health, and a short time without damage.
    void Reborn();

    SoundsController* soundsController() const { return _soundsController.get(); }
    PlayerController* playerController() const { return _playerController.get(); }
    IPlayerRebornEffect* playerAnimation() const { return _playerAnimation.get(); }
    IPlayerHealth* playerHealth() const { return _playerHealth.get(); }
    IPlayerEnergy* playerEnergy() const { return _playerEnergy.get(); }
    eng::Rigidbody2D* rigid() const { return _rigid.get(); }
    eng::CircleCollider2D* collLegs() const { return _collLegs.get(); }
    eng::CircleCollider2D* collContact() const { return _collContact.get(); }

    // (1, 0) facing right, (-1, 0) left. Setting keeps only x; the caller turns the hero.
    eng::Vec2 directionOfView() const { return {_directionXOfView, 0}; }
    void setDirectionOfView(eng::Vec2 v) { _directionXOfView = v.x; }
    // 14 normally; the scripted moves set 0 while they carry the hero by hand.
    float currentMaxGravityScale() const { return _currentMaxGravityScale; }
    void setCurrentMaxGravityScale(float value) { _currentMaxGravityScale = value; }

private:
    void Flip();
    eng::Sequence RebornEffect();

    eng::Ref<SoundsController> _soundsController;
    eng::Ref<eng::Rigidbody2D> _rigid;
    eng::Ref<PlayerController> _playerController;
    eng::Ref<IPlayerRebornEffect> _playerAnimation;
    eng::Ref<IPlayerHealth> _playerHealth;
    eng::Ref<IPlayerEnergy> _playerEnergy;
    eng::Ref<eng::CircleCollider2D> _collLegs;
    eng::Ref<eng::CircleCollider2D> _collContact;
    float _directionXOfView = 1;
    float _currentMaxGravityScale = kMaxGravityScale;
};

}  // namespace vastyn
