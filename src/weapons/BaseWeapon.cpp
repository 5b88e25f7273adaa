#include "weapons/BaseWeapon.hpp"

#include "core/CameraController.hpp"
#include "core/SoundsController.hpp"
#include "hero/PlayerAnimation.hpp"
#include "hero/PlayerHealth.hpp"
#include "hud/JoystickAttack.hpp"
#include "platform/physics/Collider.hpp"
#include "weapons/IndicatorDispersion.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/PoolShootingLine.hpp"
#include "weapons/Spread.hpp"

namespace vastyn {

namespace {

float perFrame(float duration, size_t frames) {
    return frames > 0 ? duration / static_cast<float>(frames) : 0.0f;
}

}  // namespace

void BaseWeapon::onCreate() {
    if (eng::GameObject* parent = gameObject().parent())
        _managerWeapons = parent->getComponent<ManagerWeapons>();
    _magazine = gameObject().getComponent<Magazine>();
}

Magazine* BaseWeapon::magazin() const {
    // Templates are never created: the workshop reaches their magazine directly.
    if (Magazine* m = _magazine.get()) return m;
    return gameObject().getComponent<Magazine>();
}

eng::SpritePtr BaseWeapon::GetLastSpriteAttack() const {
    return spritesAttack.empty() ? nullptr : spritesAttack.back();
}

float BaseWeapon::GetDurationIdleAnimation() const {
    return perFrame(durationIdle, spritesIdle.size());
}

float BaseWeapon::GetDurationRunAnimation() const {
    return perFrame(durationRun, spritesRun.size());
}

float BaseWeapon::GetDurationAttackAnimation() const {
    return perFrame(durationAttack, spritesAttack.size());
}

void BaseWeapon::UpgradeFireRate(int value) {
    if (value > 0) durationAttack = 60.0f / static_cast<float>(value);
}

void BaseWeapon::UpgradeMagazin(int value) {
    if (Magazine* m = magazin()) m->maxCountBullets = value;
}

void BaseWeapon::playOneShot(const eng::AudioClipPtr& clip) {
    if (ManagerWeapons* manager = _managerWeapons.get())
        if (SoundsController* sounds = manager->soundsController()) sounds->PlayOneShot(clip, 1);
}

// --- selecting ---------------------------------------------------------------

void BaseWeapon::SelectWeapon() {
    Magazine* m = magazin();
    if (!m) return;
    m->UpdateAmmoText();
    JoystickAttack* joystick = _managerWeapons ? _managerWeapons->joystickAttack() : nullptr;
    if (m->empty())
        StartReloadAmmo();
    else if (joystick && joystick->attack())
        StartAttack();
    if (IndicatorDispersion* indicator =
            _managerWeapons ? _managerWeapons->indicatorDispersion() : nullptr)
        indicator->setDispersion(dispersion);
}

void BaseWeapon::EndSelectWeapon() {
    stopSequence(_reloadSound);
}

// --- firing ------------------------------------------------------------------

void BaseWeapon::StartAttack() {
    // A second start while firing would double the rate of fire.
    if (_firingLoop.running()) return;
    _firingLoop = startSequence(FiringLoop());
}

void BaseWeapon::EndAttack() {
    ++_attacks;
    stopSequence(_firingLoop);
}

eng::Sequence BaseWeapon::FiringLoop() {
    // A first shot that empties the magazine ends the attack while the loop is
    // still being started, before its handle is stored: it stops itself then.
    const int attack = _attacks;
    for (;;) {
        ++_shots;
        MakeDamage();
        if (_attacks != attack) co_return;
        co_await eng::WaitForSeconds{durationAttack};
    }
}

void BaseWeapon::MakeDamage() {
    playOneShot(clipShot);
}

// --- reloading ---------------------------------------------------------------

bool BaseWeapon::reloadRunning() const {
    ManagerWeapons* manager = _managerWeapons.get();
    PlayerAnimation* animation = manager ? manager->playerAnimation.get() : nullptr;
    return animation && animation->reloadAmmo();
}

bool BaseWeapon::reloadPossible() const {
    const Magazine* m = magazin();
    return m && m->currentBulletsInMagazine() < m->maxCountBullets &&
           (m->endlessAmmo || m->currentBullets() >= 1);
}

void BaseWeapon::StartReloadAmmo() {
    if (reloadRunning() || !reloadPossible()) return;
    ManagerWeapons* manager = _managerWeapons.get();
    PlayerAnimation* animation = manager ? manager->playerAnimation.get() : nullptr;
    if (animation)
        animation->StartReloadAmmo(this, spritesReloadAmmo,
                                   perFrame(durationReloadAmmo, spritesReloadAmmo.size()));
    else
        ReloadAmmo();  // no hero to show it: the bullets move at once
    if (JoystickAttack* joystick = manager ? manager->joystickAttack() : nullptr)
        joystick->EndAiming();
    stopSequence(_reloadSound);
    _reloadSound = startSequence(DelayedReloadSound());
}

eng::Sequence BaseWeapon::DelayedReloadSound() {
    co_await eng::WaitForSeconds{delayPlayClipReload};
    playOneShot(clipReload);
}

void BaseWeapon::StandardRefill() {
    Magazine* m = magazin();
    if (!m) return;
    if (m->endlessAmmo) {
        m->setCurrentBulletsInMagazine(m->maxCountBullets);
        return;
    }
    // Every step through the properties, so the HUD follows each one.
    m->setCurrentBullets(m->currentBulletsInMagazine() + m->currentBullets());
    m->setCurrentBulletsInMagazine(0);
    if (m->currentBullets() < m->maxCountBullets) {
        m->setCurrentBulletsInMagazine(m->currentBullets());
        m->setCurrentBullets(0);
    } else {
        m->setCurrentBulletsInMagazine(m->maxCountBullets);
        m->setCurrentBullets(m->currentBullets() - m->maxCountBullets);
    }
}

bool BaseWeapon::current() const {
    const ManagerWeapons* manager = _managerWeapons.get();
    return manager && manager->GetCurrentWeapon() == static_cast<const IControllableWeapon*>(this);
}

void BaseWeapon::LogElite() const {
    eng::Log::line("Weapon " + std::to_string(intIdentifier) +
                   " elite: " + (_eliteStatus ? "true" : "false"));
}

// --- shots -------------------------------------------------------------------

namespace {

// Counts a bullet in flight for as long as its sequence lives, however it ends.
class InFlight {
public:
    explicit InFlight(ManagerWeapons& manager) : manager_(&manager) {
        ++manager.shotStats().bulletsInFlight;
    }
    ~InFlight() {
        if (ManagerWeapons* m = manager_.get()) --m->shotStats().bulletsInFlight;
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    eng::Ref<ManagerWeapons> manager_;
};

}  // namespace

eng::Sequence BaseWeapon::CoroutineBullet(int healthBullet, float pushForce, bool primary) {
    ManagerWeapons* manager = _managerWeapons.get();
    if (!manager) co_return;
    InFlight inFlight(*manager);
    ++manager->shotStats().bullets;
    int own = healthBullet;
    int* shared = sharedBulletHealth();
    int& health = shared ? *shared : own;

    const eng::Vec2 dir =
        spreadDirection(manager->aim(), engine().random().range(-dispersion, dispersion));
    eng::Vec2 origin = manager->shotPoint();
    eng::Vec2 end = origin;
    if (CameraController* camera = manager->cameraController()) camera->StartCameraShake(pushForce);

    while (health > 0) {
        const std::optional<eng::RaycastHit> hit = manager->CastShot(origin, dir, kBulletRange);
        if (!hit) {
            // Out of the house: the tracer runs the ray's whole length.
            end = origin + dir * kBulletRange;
            break;
        }
        end = hit->point;
        ListElementsForHitting* registry = manager->listElementsForHitting();
        IControllableHitting* element =
            registry ? registry->GetIControllHitting(*hit->collider) : nullptr;
        // Something nobody answers for stops the bullet where it struck.
        if (!element) break;
        // Read before the hit, which may end the element.
        const bool tagE = hit->collider->gameObject().compareTag("E");
        const eng::Vec2 size = element->SizeCollider();
        const int absorbed = element->Hit(damage, hit->point, dir);
        OnBulletHit(tagE, primary);
        // An element that takes nothing of it would let it through everything
        // behind, or feed it: it stops there.
        if (absorbed <= 0) break;
        health -= absorbed;
        origin = {hit->point.x + dir.x * (size.x + 0.1f), hit->point.y + dir.y * (size.y + 0.1f)};
        co_await eng::NextFrame{};
        manager = _managerWeapons.get();
        if (!manager) co_return;
    }

    if (PoolShootingLine* pool = manager->poolShootingLine())
        pool->ShowLine(manager->shotPoint() + manager->aim() * 0.2f, end, kBulletTracerWidth);
    if (primary) SpendBullet();
}

void BaseWeapon::SpendBullet() {
    Magazine* m = magazin();
    if (!m) return;
    m->setCurrentBulletsInMagazine(m->currentBulletsInMagazine() - 1);
    // A bullet still in flight when the hero switched spends its own round, but
    // the weapon now in hand is not the one to reload or switch away.
    if (!m->empty() || !current()) return;
    if (m->endlessAmmo || m->currentBullets() >= 1) {
        StartReloadAmmo();
    } else {
        EndAttack();
        if (ManagerWeapons* manager = _managerWeapons.get()) manager->NextWeapon();
    }
}

void BaseWeapon::HealPerk(PlayerHealth* health, int amount, float percent) {
    // Bullets still fly while the game is frozen on the hero's death; they must not raise him.
    if (!health || health->death()) return;
    if (engine().random().chance(percent)) health->RegenHealth(amount);
}

}  // namespace vastyn
