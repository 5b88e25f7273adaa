/*
 * Spreads one shot over several frames: MakeDamage starts CoroutineFan, which casts a ray per
 * pellet through ManagerWeapons and then calls SpendShell. An emptied magazine leads to a reload
 * or to the next weapon. Reloading chains itself, as ReloadAmmo moves one shell and calls
 * StartReloadAmmo again; it tests neither a full magazine nor an empty reserve, so it relies on
 * StartReloadAmmo to end the chain.
 */
#include "weapons/WeaponShotgun.hpp"

#include "core/CameraController.hpp"
#include "platform/physics/Collider.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/PoolShootingLine.hpp"
#include "weapons/Spread.hpp"

namespace vastyn {

void WeaponShotgun::onStart() {
    LogElite();
    // No shells, no pellets: nothing to share the damage among.
    damage = countShells > 0 ? damage / countShells : 0;
    if (eliteStatus()) killingDistance *= 2;
}

void WeaponShotgun::MakeDamage() {
    BaseWeapon::MakeDamage();
    startSequence(CoroutineFan());
}

eng::Sequence WeaponShotgun::CoroutineFan() {
    if (ManagerWeapons* manager = managerWeapons())
        if (CameraController* camera = manager->cameraController())
            camera->StartCameraShake(pushForce);
    if (countShells > 0) {
        // With dispersion 10 and 4 shells the step is 5 and the offsets are -10, -5, 0 and 5: the
        // fan begins on one edge and ends a step short of the other.
        const float step = 2 * dispersion / static_cast<float>(countShells);
        for (int i = 0; i < countShells; ++i) {
            Pellet(step * static_cast<float>(i) - dispersion);
            co_await eng::NextFrame{};
        }
    }
    SpendShell();
}

void WeaponShotgun::Pellet(float s) {
    ManagerWeapons* manager = managerWeapons();
    if (!manager) return;
    ++manager->shotStats().bullets;
    const eng::Vec2 origin = manager->shotPoint();
    const eng::Vec2 dir = spreadDirection(manager->aim(), s);
    const eng::Vec2 start = origin + manager->aim() * 0.2f;
    const std::optional<eng::RaycastHit> hit = manager->CastShot(origin, dir, killingDistance);
    PoolShootingLine* pool = manager->poolShootingLine();
    if (!hit) {
        if (pool) pool->ShowLine(start, origin + dir * killingDistance, kMissTracerWidth);
        return;
    }
    ListElementsForHitting* registry = manager->listElementsForHitting();
    if (IControllableHitting* element =
            registry ? registry->GetIControllHitting(*hit->collider) : nullptr)
        element->Hit(damage, hit->point, dir);
    if (pool) pool->ShowLine(start, hit->point, kPelletTracerWidth);
}

void WeaponShotgun::SpendShell() {
    Magazine* m = magazin();
    if (!m) return;
    m->setCurrentBulletsInMagazine(m->currentBulletsInMagazine() - 1);
    // The fan lasts several frames, so the weapon may have been put away meanwhile; then it
    // neither reloads nor switches.
    if (!m->empty() || !current()) return;
    if (m->endlessAmmo || m->currentBullets() >= 1) {
        EndAttack();
        // The shotgun's own EndAttack has already asked for a reload, but WeaponShotgunTier3
        // replaces it with the base one and depends on this call.
        StartReloadAmmo();
    } else if (ManagerWeapons* manager = managerWeapons()) {
        manager->NextWeapon();
    }
}

void WeaponShotgun::EndAttack() {
    BaseWeapon::EndAttack();
    StartReloadAmmo();
}

void WeaponShotgun::ReloadAmmo() {
    Magazine* m = magazin();
    if (!m) return;
    m->setCurrentBulletsInMagazine(m->currentBulletsInMagazine() + 1);
    m->setCurrentBullets(m->currentBullets() - 1);
    StartReloadAmmo();
}

}  // namespace vastyn
