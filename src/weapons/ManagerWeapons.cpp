/*
 * Copies the weapon templates under the hero, keeps one copy current and passes fire, stop and
 * reload on to it. onCreate fills two parallel lists, the weapons and their frames, so that one
 * index serves both; onStart then finds the shared services, subscribes to the joystick and the
 * buttons and selects the first weapon. A switch looks for a weapon with ammunition before it
 * touches the one in hand. Other components are looked at afresh on each use, so a missing one
 * drops its own part of the work and the rest goes on.
 */
#include "weapons/ManagerWeapons.hpp"

#include "core/CameraController.hpp"
#include "core/Data.hpp"
#include "core/SoundsController.hpp"
#include "hero/HeroPaths.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/DesktopControls.hpp"
#include "hud/InterfaceController.hpp"
#include "hud/JoystickAttack.hpp"
#include "platform/ui/Button.hpp"
#include "weapons/IndicatorDispersion.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/PoolShootingLine.hpp"

namespace vastyn {

void ManagerWeapons::onCreate() {
    BuildWeaponSet();
}

// Without Data the set stays empty, and GetCurrentWeapon then gives null, which the callers here
// treat as nothing to do.
void ManagerWeapons::BuildWeaponSet() {
    const Data* data = engine().componentAt<Data>("Data");
    if (!data) return;
    for (const eng::Ref<eng::GameObject>& t : data->prefabsWeapons) {
        const eng::GameObject* tpl = t.get();
        if (!tpl) continue;
        eng::GameObject& copy = engine().instantiate(*tpl, &gameObject());
        auto* weapon = copy.getComponent<IControllableWeapon>();
        // Refused here because later code calls magazin() on a carried weapon without checking it,
        // as the numbering below and currentBulletsInMagazine do.
        if (!weapon || !weapon->magazin()) {
            eng::Log::line("Weapon template '" + tpl->name() +
                           "' has no weapon or no magazine; the hero does not carry it");
            engine().destroy(copy);
            continue;
        }
        _iControllableWeapons.push_back(weapon);
        // Pushed even when the copy has no frames: a null entry keeps index i pointing at the same
        // weapon in both lists.
        _frames.push_back(copy.getComponent<IWeaponFrames>());
    }
    // Numbered once the refused templates are out, so the numbers have no gaps: if the second of
    // three is refused, the third becomes weapon 1.
    for (int i = 0; i < weaponCount(); ++i) GetNumberWeapon(i)->magazin()->setNumberWeapon(i);
}

void ManagerWeapons::onStart() {
    eng::Engine& e = engine();
    _joystickAttack = e.componentAt<JoystickAttack>(controls::kAttackPanel);
    _soundsController = e.componentAt<SoundsController>("Sounds");
    _listElementsForHitting = e.componentAt<ListElementsForHitting>("_Game");
    _poolShootingLine = e.componentAt<PoolShootingLine>("STATIC");
    _indicatorDispersion = e.componentAt<IndicatorDispersion>(hero::kIndicatorDispersion);
    _cameraController = e.findComponent<CameraController>();
    _physics = e.service<eng::PhysicsWorld>();
    if (!playerAnimation) playerAnimation = e.componentAt<PlayerAnimation>(hero::kPlayer);
    if (!trPointShot) {
        if (eng::GameObject* hand = e.find(std::string(hero::kPlayer) + "/" + hero::kWeaponPoint))
            trPointShot = hand->findChild(hero::kLaser);
    }
    if (JoystickAttack* j = _joystickAttack.get()) {
        j->StartAttackEvent.subscribe(this, [this] { StartAttack(); });
        j->EndAttackEvent.subscribe(this, [this] { EndAttack(); });
    }
    wireControls();

    // The first weapon is taken without the ammunition check a switch makes, and SwitchWeaponEvent
    // is not raised for it.
    if (IControllableWeapon* w = GetCurrentWeapon()) {
        w->SelectWeapon();
        placeShotPoint();
        w->magazin()->UpdateAmmoText();
    }
}

void ManagerWeapons::wireControls() {
    eng::Engine& e = engine();
    // The buttons wait hidden until there are weapons to switch and reload.
    auto wire = [&](const char* path, auto call) {
        eng::GameObject* o = e.find(path);
        auto* button = o ? o->getComponent<eng::Button>() : nullptr;
        if (!button) return;
        o->setActive(true);
        // clickAvailable is read at each click, not when subscribing, so the button follows its
        // present value.
        button->onClick.subscribe(this, [this, call] {
            if (InterfaceController::clickAvailable) (this->*call)();
        });
    };
    wire(controls::kButtonNextWeapon, &ManagerWeapons::NextWeapon);
    wire(controls::kButtonReload, &ManagerWeapons::ReloadAmmo);
    if (auto* desktop = e.findComponent<DesktopControls>())
        desktop->PreviousWeaponEvent.subscribe(this, [this] { PreviousWeapon(); });
}

void ManagerWeapons::remapRefs(eng::RefRemap& remap) {
    remap(playerAnimation);
    remap(trPointShot);
}

IControllableWeapon* ManagerWeapons::GetNumberWeapon(int i) const {
    // Also covers the empty set, where the current index is 0 but no weapon has it.
    if (i < 0 || i >= weaponCount()) return nullptr;
    return _iControllableWeapons[static_cast<size_t>(i)].get();
}

const IWeaponFrames* ManagerWeapons::currentWeaponFrames() const {
    if (_currentWeapon < 0 || _currentWeapon >= static_cast<int>(_frames.size())) return nullptr;
    return _frames[static_cast<size_t>(_currentWeapon)].get();
}

int ManagerWeapons::currentBulletsInMagazine() const {
    const IControllableWeapon* w = GetCurrentWeapon();
    return w ? w->magazin()->currentBulletsInMagazine() : 0;
}

void ManagerWeapons::StartAttack() {
    if (IControllableWeapon* w = GetCurrentWeapon()) w->StartAttack();
}

void ManagerWeapons::EndAttack() {
    if (IControllableWeapon* w = GetCurrentWeapon()) w->EndAttack();
}

void ManagerWeapons::ReloadAmmo() {
    if (IControllableWeapon* w = GetCurrentWeapon()) w->StartReloadAmmo();
}

void ManagerWeapons::CancelReload() {
    if (PlayerAnimation* a = playerAnimation.get()) a->CancelReload();
}

bool ManagerWeapons::usable(int i) const {
    const IControllableWeapon* w = GetNumberWeapon(i);
    const Magazine* m = w ? w->magazin() : nullptr;
    // The reserve counts as much as the magazine: 0 loaded and 5 in reserve is usable, since a
    // reload can still fill it.
    return m && (m->endlessAmmo || m->currentBullets() + m->currentBulletsInMagazine() > 0);
}

void ManagerWeapons::NextWeapon() {
    Switch(1);
}

void ManagerWeapons::PreviousWeapon() {
    Switch(-1);
}

void ManagerWeapons::Switch(int step) {
    const int n = weaponCount();
    if (n == 0) return;
    IControllableWeapon* old = GetCurrentWeapon();
    // At most once round the set; the current weapon itself comes last.
    int next = _currentWeapon;
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
        // In C++ the remainder keeps the sign of the dividend, so n is added before the second
        // one. From weapon 0 of 3 with step -1: -1 % 3 is -1, plus 3 is 2, the last weapon.
        next = ((next + step) % n + n) % n;
        // If the current weapon alone has ammunition, the last round finds it, and it is put away
        // and selected again like a new one.
        found = usable(next);
    }
    if (!found) {
        // Nothing left to fire: the dry weapon stays in hand and the aim ends,
        // as it would on the next touch of an empty magazine.
        if (old) old->EndAttack();
        if (JoystickAttack* j = _joystickAttack.get()) j->EndAiming();
        return;
    }
    if (old) {
        // The old weapon stops firing and is put away while the index still points at it.
        old->EndAttack();
        old->EndSelectWeapon();
    }
    _currentWeapon = next;
    // Raised after the index moves, so a listener that asks for currentWeaponFrames gets the new
    // weapon's, but before that weapon's SelectWeapon has run.
    SwitchWeaponEvent.raise();
    if (SoundsController* s = _soundsController.get()) s->PlayOneShot(clipSwitchWeapon, 1);
    GetCurrentWeapon()->SelectWeapon();
    placeShotPoint();
}

eng::Vec2 ManagerWeapons::shotPoint() const {
    const eng::GameObject* point = trPointShot.get();
    return point ? point->transform().position().xy() : eng::Vec2{};
}

eng::Vec2 ManagerWeapons::aim() const {
    const JoystickAttack* j = _joystickAttack.get();
    return j ? j->direction() : eng::Vec2{};
}

std::optional<eng::RaycastHit> ManagerWeapons::CastShot(eng::Vec2 origin, eng::Vec2 direction,
                                                        float distance) {
    // Looked up again while it is still null, for a shot that comes before onStart or before the
    // service exists.
    if (!_physics) _physics = engine().service<eng::PhysicsWorld>();
    if (!_physics) return std::nullopt;
    // Counts rays really cast, hit or miss; a call without physics leaves the count alone.
    ++_shotStats.raysCast;
    return _physics->raycast(origin, direction, distance, enemyLayer);
}

// Each weapon names its own muzzle position, so this has to follow every selection. The position
// is local to the shot point's parent and so turns along with it.
void ManagerWeapons::placeShotPoint() {
    const IControllableWeapon* w = GetCurrentWeapon();
    eng::GameObject* point = trPointShot.get();
    if (!w || !point) return;
    const eng::Vec2 p = w->GetPositionShot();
    point->transform().setLocalPosition({p.x, p.y, 0});
}

}  // namespace vastyn
