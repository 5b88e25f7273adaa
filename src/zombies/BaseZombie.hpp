#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "zombies/IControllableZombie.hpp"

namespace eng {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace eng

namespace vastyn {

class IZombieController;
class ZombieAnimation;

// What every zombie body shares (the standard one, the fat one, the boss):
// walking as its controller asks, coming alive, dying and the death events.
// Made only through a body that derives from it.
class BaseZombie : public eng::Component, public IControllableZombie {
public:
    // One of the body's animations: its frames over `duration` seconds.
    struct Animation {
        std::vector<eng::SpritePtr> sprites;
        float duration = 1.0f;
        float timeOnFrame() const {
            return sprites.empty() ? duration : duration / static_cast<float>(sprites.size());
        }
    };

    // A body that comes alive falls with this much gravity until its legs stand.
    static constexpr float kLiveGravityScale = 5.0f;
    static constexpr int kLiveSortingOrder = 2;
    // A corpse under a fallen bookcase is drawn under it (behind the furniture,
    // in front of the rooms' walls).
    static constexpr int kCrushedSortingOrder = -1;

    // Authored settings.
    std::string zombieType;  // the template's name in zombies.json, for the state report
    int damage = 0;
    float standartGravityScale = 5.0f;
    int xpPerKill = 10;  // scaled by the manager's coeffXpPerKill once per instance
    std::vector<eng::SpritePtr> spritesMove;
    float durationMove = 1.0f;
    std::vector<eng::AudioClipPtr> clipDeath;

    void onCreate() override;
    void onEnable() override;

    // IControllableZombie
    void Attack(eng::Vec2) override {}
    void Move(eng::Vec2 direction, float speed) override;
    void StopMove() override;
    // Once: a second death of the same body (two of its areas under one bookcase,
    // two hits in a frame) does nothing.
    void Death(bool headshot) override;
    void Headshot() override;
    // Dies as any death does, and is drawn under the case that fell on it.
    void DeathBookcase() override;
    void ContactBookcase(eng::Collider&) override {}
    void Live() override;
    eng::SpriteRenderer* spriteRenderer() const override { return _spriteRenderer.get(); }
    int currentPlatform() const override { return _currentPlatform; }
    void setCurrentPlatform(int value) override { _currentPlatform = value; }
    bool attack() const override { return _attack; }
    void setAttack(bool value) override { _attack = value; }
    bool death() const override { return _death; }
    HouseInfo* houseInfo() const override { return _houseInfo.get(); }
    PlayerInfo* playerInfo() const override { return _playerInfo.get(); }
    IZombieManager* zombieManager() const override { return _zombieManager.get(); }
    eng::Transform& thisTransform() const override { return transform(); }

    void PlayMoveAnimation();
    void StandartGravityScale() { _currentMaxGravityScale = standartGravityScale; }
    void SetMaxGravityScale(float s) { _currentMaxGravityScale = s; }
    void SetGravityScale(float s);

    eng::Rigidbody2D* rigid() const { return _rigid.get(); }
    eng::Vec2 posVec2() const { return transform().position().xy(); }
    ZombieAnimation* zombieAnimation() const { return _zombieAnimation.get(); }
    eng::CircleCollider2D* collCollision() const { return _collCollision.get(); }
    eng::GameObject* goHealth() const { return _goHealth.get(); }
    IZombieController* iZombieController() const { return _iZombieController.get(); }
    void setStopMove(bool value) { _stopMove = value; }
    bool stopMove() const { return _stopMove; }
    bool fly() const { return _fly; }
    float currentMaxGravityScale() const { return _currentMaxGravityScale; }
    void setScaleSpeedMove(float value) { _scaleSpeedMove = value; }
    float scaleSpeedMove() const { return _scaleSpeedMove; }
    // +1 facing right, -1 facing left: as the transform turns it (the controller
    // turns a zombie it places).
    float facing() const { return transform().right().x < 0 ? -1.0f : 1.0f; }
    // Alive: from Live to its death. A corpse: from its death until it is pooled.
    bool alive() const { return _alive; }
    bool corpse() const { return _corpse; }
    // A hit's answer runs: the standard body's push back, the others' slow-down.
    bool push() const { return _push; }

protected:
    BaseZombie() = default;
    BaseZombie(const BaseZombie&) = default;

    // Face right for x > 0, left for x < 0; x = 0 leaves it.
    void face(float x);
    void setVelocity(eng::Vec2 v);
    void setHealthActive(bool on);
    void setContactEnabled(bool on);
    void setLegsEnabled(bool on);
    void play(const Animation& clip);
    void playOneShot(const eng::AudioClipPtr& clip, float volume);
    double now() const;
    // How fast its walk plays and moves (1 is its own pace).
    void setPace(float animation, float speed);
    // Slows it down for `seconds`; a later call starts the slow-down again.
    void startSlowDown(double seconds, float slowAnimation, float slowSpeed);

    eng::Ref<IZombieController> _iZombieController;
    eng::Ref<eng::Rigidbody2D> _rigid;
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    eng::Ref<ZombieAnimation> _zombieAnimation;
    eng::Ref<eng::GameObject> _goHealth;
    eng::Ref<eng::CircleCollider2D> _collCollision;
    eng::Ref<eng::CircleCollider2D> _collLegs;
    eng::Ref<HouseInfo> _houseInfo;
    eng::Ref<PlayerInfo> _playerInfo;
    eng::Ref<IZombieManager> _zombieManager;
    int _currentPlatform = 0;
    bool _stopMove = false;
    bool _attack = false;
    bool _death = false;
    bool _fly = false;
    bool _alive = false;
    bool _corpse = false;
    bool _push = false;
    float _currentMaxGravityScale = 5.0f;
    float _scaleSpeedMove = 1.0f;
    eng::SequenceHandle _slowDown;

private:
    eng::Sequence CoroutineSlowDown(double seconds, float slowAnimation, float slowSpeed);
};

}  // namespace vastyn
