#include "weapons/BaseWeapon.hpp"

#include "core/SoundsController.hpp"
#include "hero/PlayerAnimation.hpp"
#include "hud/JoystickAttack.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"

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
    stopSequence(_firingLoop);
}

eng::Sequence BaseWeapon::FiringLoop() {
    for (;;) {
        ++_shots;
        MakeDamage();
        co_await eng::WaitForSeconds{durationAttack};
    }
}

void BaseWeapon::MakeDamage() {
    playOneShot(clipShot);
}

// --- reloading ---------------------------------------------------------------

void BaseWeapon::StartReloadAmmo() {
    ManagerWeapons* manager = _managerWeapons.get();
    PlayerAnimation* animation = manager ? manager->playerAnimation.get() : nullptr;
    if (animation && animation->reloadAmmo()) return;
    Magazine* m = magazin();
    if (!m || m->currentBulletsInMagazine() >= m->maxCountBullets) return;
    if (!m->endlessAmmo && m->currentBullets() < 1) return;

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

}  // namespace vastyn
