/*
 * Carries a body through its life: onCreate looks up its parts and the level's shared components,
 * onEnable puts it into a dormant state, Live makes it solid and known to the manager, and Death
 * takes it out again. In between, Move turns a wanted direction into a rigidbody velocity and a
 * facing. Parts that were not found are skipped by null checks, so a body without a health object
 * still walks and dies.
 */
#include "zombies/BaseZombie.hpp"

#include "core/SoundsController.hpp"
#include "hero/HeroPaths.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/HouseInfo.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/IZombieManager.hpp"
#include "zombies/ZombieAnimation.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

void BaseZombie::onCreate() {
    _playerInfo = engine().componentAt<PlayerInfo>(hero::kPlayer);
    if (eng::GameObject* level = engine().find("LevelData")) {
        _houseInfo = level->getComponent<HouseInfo>();
        _zombieManager = level->getComponent<IZombieManager>();
    }
    eng::GameObject& self = gameObject();
    if (eng::GameObject* c = self.findChild(zombie::kContact))
        _collCollision = c->getComponent<eng::CircleCollider2D>();
    if (eng::GameObject* legs = self.findChild(zombie::kLegs))
        _collLegs = legs->getComponent<eng::CircleCollider2D>();
    _iZombieController = self.getComponent<IZombieController>();
    _rigid = self.getComponent<eng::Rigidbody2D>();
    _zombieAnimation = self.getComponent<ZombieAnimation>();
    _spriteRenderer = self.getComponent<eng::SpriteRenderer>();
    _goHealth = self.findChild(zombie::kHealth);
    // Scaled in place and cut to a whole number: 10 with a coefficient of 1.25 becomes 12. Running
    // this twice on one body would apply the coefficient twice.
    if (_zombieManager)
        xpPerKill =
            static_cast<int>(_zombieManager->coeffXpPerKill() * static_cast<float>(xpPerKill));
}

// Clears what an earlier life left on a pooled body, such as the corpse flag, the tint and the
// move lock. _death is not touched here; Live clears it.
void BaseZombie::onEnable() {
    _stopMove = false;
    _alive = false;
    _corpse = false;
    setContactEnabled(false);
    if (_spriteRenderer) _spriteRenderer->setColor(eng::Color::white());
    setHealthActive(false);
    _currentMaxGravityScale = standartGravityScale;
    PlayMoveAnimation();
}

void BaseZombie::Live() {
    SetGravityScale(kLiveGravityScale);
    if (_spriteRenderer) _spriteRenderer->setSortingOrder(kLiveSortingOrder);
    setHealthActive(true);
    setContactEnabled(true);
    if (_zombieManager && _iZombieController)
        _zombieManager->AddActiveZombie(*_iZombieController, _iZombieController->numberZombie());
    _death = false;
    _alive = true;
}

void BaseZombie::Move(eng::Vec2 direction, float speed) {
    // A locked body keeps the velocity and facing it had.
    if (_stopMove) return;
    setVelocity(direction * (_scaleSpeedMove * speed));
    face(direction.x);
}

void BaseZombie::StopMove() {
    setVelocity({0, 0});
}

void BaseZombie::Death(bool) {
    if (_death) return;
    // Set before the manager is told, so that a death coming back through DeathZombie stops at the
    // check above.
    _death = true;
    _alive = false;
    _corpse = true;
    SoundsController* sounds = _zombieManager ? _zombieManager->soundsController() : nullptr;
    if (sounds && !clipDeath.empty()) {
        const int i = engine().random().range(0, static_cast<int>(clipDeath.size()));
        sounds->PlayOneShot(clipDeath[static_cast<size_t>(i)], 1.0f);
    }
    if (_zombieManager) _zombieManager->DeathZombie(*this);
    setHealthActive(false);
    setContactEnabled(false);
}

void BaseZombie::Headshot() {
    if (_zombieManager) _zombieManager->ZombieHeadshot(*this);
}

void BaseZombie::DeathBookcase() {
    // Checked here as well as in Death, which returns silently: a body already dead would
    // otherwise change its drawing order.
    if (_death) return;
    Death(false);
    if (_spriteRenderer) _spriteRenderer->setSortingOrder(kCrushedSortingOrder);
}

void BaseZombie::PlayMoveAnimation() {
    if (!_zombieAnimation) return;
    // Eight sprites over 1 s give 0.125 s a frame; with none the whole duration is passed, which
    // avoids dividing by zero.
    const float n = static_cast<float>(spritesMove.size());
    _zombieAnimation->StartLoopAnimation(spritesMove, n > 0 ? durationMove / n : durationMove);
}

void BaseZombie::SetGravityScale(float s) {
    if (_rigid) _rigid->setGravityScale(s);
}

void BaseZombie::play(const Animation& clip) {
    if (_zombieAnimation) _zombieAnimation->StartAnimation(clip.sprites, clip.timeOnFrame());
}

void BaseZombie::playOneShot(const eng::AudioClipPtr& clip, float volume) {
    if (_zombieManager && _zombieManager->soundsController())
        _zombieManager->soundsController()->PlayOneShot(clip, volume);
}

double BaseZombie::now() const {
    return engine().time().time();
}

void BaseZombie::setPace(float animation, float speed) {
    if (_zombieAnimation) _zombieAnimation->scaleLoopAnimation = animation;
    _scaleSpeedMove = speed;
}

void BaseZombie::startSlowDown(double seconds, float slowAnimation, float slowSpeed) {
    // Without this an earlier slow-down would finish during the new one and restore full pace too
    // soon: with 2 s begun at 0 s and again at 1.5 s, the pace would return at 2 s, not 3.5 s.
    stopSequence(_slowDown);
    _slowDown = startSequence(CoroutineSlowDown(seconds, slowAnimation, slowSpeed));
}

// Pace returns to 1, not to what it was before. If the sequence is stopped during the wait, the
// slow pace and _push stay until something else sets them.
eng::Sequence BaseZombie::CoroutineSlowDown(double seconds, float slowAnimation, float slowSpeed) {
    _push = true;
    setPace(slowAnimation, slowSpeed);
    co_await eng::WaitForSeconds{seconds};
    setPace(1, 1);
    _push = false;
}

void BaseZombie::face(float x) {
    if (x == 0) return;
    transform().setEulerAngles({0, x > 0 ? 0.0f : 180.0f, 0});
}

void BaseZombie::setVelocity(eng::Vec2 v) {
    if (_rigid) _rigid->setVelocity(v);
}

void BaseZombie::setHealthActive(bool on) {
    if (_goHealth) _goHealth->setActive(on);
}

void BaseZombie::setLegsEnabled(bool on) {
    if (_collLegs) _collLegs->setEnabled(on);
}

void BaseZombie::setContactEnabled(bool on) {
    if (_collCollision) _collCollision->setEnabled(on);
}

}  // namespace vastyn
