#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hero/IAnimationWeapons.hpp"
#include "hero/IPlayerActionWeapons.hpp"
#include "hero/IWeaponFrames.hpp"
#include "hero/PlayerAnimation.hpp"
#include "hud/IAttackMagazine.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "weapons/IControllableWeapon.hpp"

namespace vastyn {

class CameraController;
class IndicatorDispersion;
class JoystickAttack;
class ListElementsForHitting;
class PoolShootingLine;
class SoundsController;

// The hero's weapons in a level, on "STATIC/Player/Weapon": one copy of each
// template the menu handed over (Data.prefabsWeapons, one per weapon class,
// in slot order), the index of the current one, fire, stop and reload passed
// on to it, and switching to the next or previous weapon that still has
// ammunition. The next-weapon and reload buttons, and the desktop's previous
// weapon, come here.
class ManagerWeapons : public eng::Behaviour<ManagerWeapons>,
                       public IAttackMagazine,
                       public IPlayerActionWeapons,
                       public IAnimationWeapons {
public:
    // Authored settings.
    eng::AudioClipPtr clipSwitchWeapon;
    // The physics layers (a mask) every shot ray is cast against.
    uint32_t enemyLayer = 0;
    // Both found before the first frame when not set: the hero's animation
    // and his shot point "_Player/WeaponPoint/Laser".
    eng::Ref<PlayerAnimation> playerAnimation;
    eng::Ref<eng::GameObject> trPointShot;

    // Raised on every change of weapon, the new one already current.
    eng::Event<> SwitchWeaponEvent;

    // The set is built when the manager is created, the hero's animation sets
    // itself up from the current weapon before its first frame, and only then
    // is weapon 0 selected: an empty magazine's reload would otherwise give
    // way to the animation's first standing cycle.
    int executionOrder() const override { return 10; }
    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    // None outside the set (before it is built, or a slot not carried).
    IControllableWeapon* GetCurrentWeapon() const { return GetNumberWeapon(_currentWeapon); }
    IControllableWeapon* GetNumberWeapon(int i) const;
    int weaponCount() const { return static_cast<int>(_iControllableWeapons.size()); }
    int currentWeapon() const { return _currentWeapon; }

    void StartAttack();
    void EndAttack();
    // The current weapon's own reload (IPlayerActionWeapons as well).
    void ReloadAmmo() override;
    // To the next (previous) weapon that is endless or has a bullet left,
    // wrapping round. When none has, firing stops and the weapon stays.
    void NextWeapon();
    void PreviousWeapon();

    // The shooting services the weapons share, found before the first frame:
    // the hit registry on "_Game", the tracers on "STATIC", the spread
    // indicator, the camera that kicks. Any may be missing; a shot then does
    // without it.
    JoystickAttack* joystickAttack() const { return _joystickAttack.get(); }
    SoundsController* soundsController() const { return _soundsController.get(); }
    ListElementsForHitting* listElementsForHitting() const { return _listElementsForHitting.get(); }
    PoolShootingLine* poolShootingLine() const { return _poolShootingLine.get(); }
    IndicatorDispersion* indicatorDispersion() const { return _indicatorDispersion.get(); }
    CameraController* cameraController() const { return _cameraController.get(); }

    // The shot point's position and the joystick's smoothed aim, as shots read them now.
    eng::Vec2 shotPoint() const;
    eng::Vec2 aim() const;
    // One shot ray against enemyLayer, counted.
    std::optional<eng::RaycastHit> CastShot(eng::Vec2 origin, eng::Vec2 direction, float distance);

    // What the weapons fired, for the state report and the benchmark.
    struct ShotStats {
        long long bullets = 0;  // bullets and pellets, all weapons
        int bulletsInFlight = 0;
        long long raysCast = 0;
    };
    ShotStats& shotStats() { return _shotStats; }
    const ShotStats& shotStats() const { return _shotStats; }

    // IAttackMagazine and IPlayerActionWeapons: 0 while no weapon is current.
    int currentBulletsInMagazine() const override;
    void CancelReload() override;
    // IAnimationWeapons
    const IWeaponFrames* currentWeaponFrames() const override;
    eng::Event<>& switchWeaponEvent() override { return SwitchWeaponEvent; }

private:
    void BuildWeaponSet();
    void Switch(int step);
    bool usable(int i) const;
    void placeShotPoint();
    void wireControls();

    std::vector<eng::Ref<IControllableWeapon>> _iControllableWeapons;
    std::vector<eng::Ref<IWeaponFrames>> _frames;  // the same weapons, as the hero draws them
    eng::Ref<JoystickAttack> _joystickAttack;
    eng::Ref<SoundsController> _soundsController;
    eng::Ref<ListElementsForHitting> _listElementsForHitting;
    eng::Ref<PoolShootingLine> _poolShootingLine;
    eng::Ref<IndicatorDispersion> _indicatorDispersion;
    eng::Ref<CameraController> _cameraController;
    eng::PhysicsWorld* _physics = nullptr;
    ShotStats _shotStats;
    int _currentWeapon = 0;
};

}  // namespace vastyn
