/*
 * Builds two JSON snapshots from the ManagerWeapons found at hero::kWeapons, reading it through
 * const pointers. Both look the manager up anew at each call, so no pointer is kept from one level
 * to the next.
 */
#include "weapons/WeaponsReport.hpp"

#include "hero/HeroPaths.hpp"
#include "weapons/BaseWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/PoolShootingLine.hpp"

namespace vastyn {

nlohmann::json weaponsReport(eng::Engine& engine) {
    const ManagerWeapons* manager = engine.componentAt<ManagerWeapons>(hero::kWeapons);
    // nullptr becomes a JSON null.
    if (!manager) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < manager->weaponCount(); ++i) {
        const IControllableWeapon* w = manager->GetNumberWeapon(i);
        const Magazine* m = w->magazin();
        // A weapon that is not a BaseWeapon still gets its entry, with id -1, damage and shots 0
        // and firing false, so list positions keep matching slot numbers.
        const auto* base = dynamic_cast<const BaseWeapon*>(w);
        list.push_back({{"id", base ? base->intIdentifier : -1},
                        {"damage", base ? base->damage : 0},
                        {"magazine", m->currentBulletsInMagazine()},
                        {"capacity", m->maxCountBullets},
                        {"reserve", m->currentBullets()},
                        {"endless", m->endlessAmmo},
                        {"firing", base && base->firing()},
                        {"shots", base ? base->shots() : 0}});
    }
    // Without an animation, reloading reads false.
    const PlayerAnimation* animation = manager->playerAnimation.get();
    return {{"current", manager->currentWeapon()},
            {"reloading", animation && animation->reloadAmmo()},
            {"list", std::move(list)}};
}

nlohmann::json shootingReport(eng::Engine& engine) {
    const ManagerWeapons* manager = engine.componentAt<ManagerWeapons>(hero::kWeapons);
    if (!manager) return nullptr;
    const ManagerWeapons::ShotStats& stats = manager->shotStats();
    // Without a pool both tracer counts are 0; the keys are there either way.
    const PoolShootingLine* pool = manager->poolShootingLine();
    return {{"bullets", stats.bullets},
            {"bulletsInFlight", stats.bulletsInFlight},
            {"raysCast", stats.raysCast},
            {"tracers",
             {{"pooled", pool ? pool->pooled() : 0}, {"showing", pool ? pool->showing() : 0}}}};
}

}  // namespace vastyn
