#pragma once

#include <vector>

#include "hero/IReloadCallback.hpp"
#include "hero/IWeaponFrames.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "weapons/IControllableUpgradeWeapon.hpp"
#include "weapons/IControllableWeapon.hpp"

namespace vastyn {

class Magazine;
class ManagerWeapons;
class PlayerHealth;

// What every weapon type shares: its tuning (damage, spread, shot interval,
// the hero's body frames for it, sounds), the firing loop, and the reload
// handshake with the hero's animation. Sits beside its Magazine on a child
// of the weapon manager; only ever made as one of the weapon types.
class BaseWeapon : public eng::Component,
                   public IControllableWeapon,
                   public IControllableUpgradeWeapon,
                   public IWeaponFrames,
                   public IReloadCallback {
public:
    // Authored settings of the template.
    int intIdentifier = 0;  // the catalogue's key of this weapon
    // The largest sideways offset of a shot 10 units along the aim, in units.
    float dispersion = 0;
    int damage = 0;
    eng::Vec2 positionShot;
    std::vector<eng::SpritePtr> spritesIdle;
    float durationIdle = 1;  // whole cycles, in seconds
    std::vector<eng::SpritePtr> spritesRun;
    float durationRun = 0.64f;
    std::vector<eng::SpritePtr> spritesAttack;
    // The attack frames' cycle and the time between two shots.
    float durationAttack = 0.4f;
    std::vector<eng::SpritePtr> spritesReloadAmmo;
    float durationReloadAmmo = 1;  // one reload
    eng::AudioClipPtr clipShot;
    eng::AudioClipPtr clipReload;
    float delayPlayClipReload = 0;  // from the start of a reload to its sound

    void onCreate() override;

    // IControllableWeapon and the hero's IWeaponFrames
    // Shows its ammunition, then reloads an empty magazine at once, or fires
    // on if the player is still firing.
    void SelectWeapon() override;
    // Silences a reload sound still to come.
    void EndSelectWeapon() override;
    std::span<const eng::SpritePtr> GetSpritesIdleAnimation() const override { return spritesIdle; }
    std::span<const eng::SpritePtr> GetSpritesRunAnimation() const override { return spritesRun; }
    std::span<const eng::SpritePtr> GetSpritesAttackAnimation() const override {
        return spritesAttack;
    }
    eng::SpritePtr GetLastSpriteAttack() const override;
    float GetDurationIdleAnimation() const override;
    float GetDurationRunAnimation() const override;
    float GetDurationAttackAnimation() const override;
    eng::Vec2 GetPositionShot() const override { return positionShot; }
    // The first shot at once, then one every durationAttack of game time.
    void StartAttack() override;
    void EndAttack() override;
    // Asks the hero for the reload frames when a reload is possible: the
    // magazine not full, and the ammunition endless or a bullet in reserve.
    // A reload ends the aiming.
    void StartReloadAmmo() override;
    Magazine* magazin() const override;

    // IControllableUpgradeWeapon, on the template
    bool eliteStatus() const override { return _eliteStatus; }
    void setEliteStatus(bool value) override { _eliteStatus = value; }
    void UpgradeDamage(int value) override { damage = value; }
    void UpgradeSpread(int value) override { dispersion = static_cast<float>(value) / 100.0f; }
    // Shots per minute; a rate of 0 or less would fire without pause, so it keeps the old one.
    void UpgradeFireRate(int value) override;
    void UpgradeMagazin(int value) override;

    // IReloadCallback: what the hero's finished reload does. Nothing here;
    // the weapon types move the bullets.
    void ReloadAmmo() override {}

    // The weapon in the hero's hands right now.
    bool current() const;
    bool firing() const { return _firingLoop.running(); }
    // Shots fired by this copy since it was made.
    int shots() const { return _shots; }
    ManagerWeapons* managerWeapons() const { return _managerWeapons.get(); }

    // How far a bullet's ray reaches.
    static constexpr float kBulletRange = 100;
    static constexpr float kBulletTracerWidth = 0.75f;

protected:
    BaseWeapon() = default;
    BaseWeapon(const BaseWeapon&) = default;

    // One shot of the firing loop: its sound. The weapon types add the shot itself.
    virtual void MakeDamage();
    // The standard refill: the magazine's bullets go back to the reserve and
    // as many as fit come out again; an endless weapon simply fills up.
    void StandardRefill();
    // The hero is showing reload frames (of any weapon).
    bool reloadRunning() const;
    // The magazine is not full, and the ammunition is endless or a bullet is in reserve.
    bool reloadPossible() const;

    // One bullet, started as a sequence of this weapon: along the aim with a
    // random spread, through as many elements as its health lasts, one a
    // frame, each taking the full damage; then its tracer from where the
    // muzzle is by then. A primary bullet spends a round when it ends
    // (SpendBullet); a free one spends nothing.
    eng::Sequence CoroutineBullet(int healthBullet, float pushForce, bool primary);
    // Where a bullet keeps its health: its own, unless the type shares one
    // among all its bullets in flight.
    virtual int* sharedBulletHealth() { return nullptr; }
    // A bullet has just hit an element; tagE: its collider carries the
    // enemies' tag "E".
    virtual void OnBulletHit(bool /*tagE*/, bool /*primary*/) {}
    // The round a bullet spends when it ends. Only the weapon in hand reacts to
    // running dry: it reloads if it can, otherwise it stops firing and the
    // hero switches to the next weapon with ammunition.
    void SpendBullet();
    // Heals the hero by `amount` in `percent` of the draws, while he is alive.
    void HealPerk(PlayerHealth* health, int amount, float percent);
    // What a healing perk gives: 5 % of the hero's maximum health, in whole points.
    static int healPerkAmount(int maxHealth) {
        return static_cast<int>(static_cast<float>(maxHealth) / 100.0f * 5.0f);
    }
    // The elite flag in the engine's log, as every weapon type does before its first frame.
    void LogElite() const;

private:
    eng::Sequence FiringLoop();
    eng::Sequence DelayedReloadSound();
    void playOneShot(const eng::AudioClipPtr& clip);

    eng::Ref<ManagerWeapons> _managerWeapons;
    eng::Ref<Magazine> _magazine;
    bool _eliteStatus = false;
    int _shots = 0;
    int _attacks = 0;  // attacks ended so far
    eng::SequenceHandle _firingLoop;
    eng::SequenceHandle _reloadSound;
};

}  // namespace vastyn
