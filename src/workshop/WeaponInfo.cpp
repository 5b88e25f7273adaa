/*
 * Keeps one weapon's stats in step with its owned modules and pushes them to the weapon template.
 * Ownership is read from the shared flags in moduls, while _statsCurrent tells whether baseStats
 * already holds the module values. Readers go through currentStat, which gives the same answer
 * before and after that switch.
 */
#include "workshop/WeaponInfo.hpp"

#include "platform/services/Localization.hpp"
#include "weapons/IControllableUpgradeWeapon.hpp"
#include "workshop/MenuWeaponsManager.hpp"

namespace vastyn {
namespace {

// Takes the first component that implements the interface; null covers both an unset template and
// one without such a component.
IControllableUpgradeWeapon* upgradeOf(eng::GameObject* weapon) {
    if (!weapon) return nullptr;
    for (size_t i = 0; i < weapon->componentCount(); ++i)
        if (auto* u = dynamic_cast<IControllableUpgradeWeapon*>(&weapon->component(i))) return u;
    return nullptr;
}

}  // namespace

void WeaponInfo::onCreate() {
    _authoredSelectWeapon = selectWeapon;
    if (auto* manager = engine().componentAt<MenuWeaponsManager>(workshop::kWeaponsMenu))
        manager->AddWeaponsInfo(level, numClass, this);
    else
        eng::Log::line("WeaponInfo " + std::to_string(intIdentifier) +
                       ": no MenuWeaponsManager on '" + workshop::kWeaponsMenu + "'");
}

void WeaponInfo::onStart() {
    makeStatsCurrent();
    eng::Localization* table = stringTable ? stringTable : engine().service<eng::Localization>();
    // Texts past the four stats stay as authored; without a table the key itself is appended.
    for (int k = 0; k < kStats && k < static_cast<int>(infoModuls.size()); ++k)
        infoModuls[static_cast<size_t>(k)] +=
            " " + (table ? table->text(kStatNameKeys[k]) : std::string(kStatNameKeys[k]));
}

void WeaponInfo::makeStatsCurrent() {
    if (_statsCurrent) return;
    _statsCurrent = true;
    for (int k = 0; k < kStats; ++k)
        if (modulOwned(k))
            baseStats[static_cast<size_t>(k)] += modulsUpgradeValue[static_cast<size_t>(k)];
}

bool WeaponInfo::modulOwned(int k) const {
    // Bounding k by moduleCount lets callers index modulsUpgradeValue once this returns true. The
    // flag array may be shorter, and a missing flag counts as not owned.
    return k >= 0 && k < moduleCount() && moduls && static_cast<size_t>(k) < moduls->size() &&
           (*moduls)[static_cast<size_t>(k)];
}

bool WeaponInfo::allModulsOwned() const {
    // A weapon with no modules counts as complete.
    for (int k = 0; k < moduleCount(); ++k)
        if (!modulOwned(k)) return false;
    return true;
}

int WeaponInfo::currentStat(int k) const {
    if (k < 0 || k >= kStats) return 0;
    const int base = baseStats[static_cast<size_t>(k)];
    // Once baseStats holds the module values, adding one here would count it twice: base 20 with
    // an owned +5 reads 25 either way.
    if (_statsCurrent || !modulOwned(k)) return base;
    return base + modulsUpgradeValue[static_cast<size_t>(k)];
}

void WeaponInfo::SetUpdateModul(int numMod) {
    if (numMod < 0 || numMod >= moduleCount() || !moduls) return;
    // Must come before the flag is set: with base 20 and value 5, setting the flag first would add
    // 5 here and again below, giving 30 instead of 25.
    makeStatsCurrent();
    if (static_cast<size_t>(numMod) >= moduls->size())
        moduls->resize(static_cast<size_t>(numMod) + 1, false);
    (*moduls)[static_cast<size_t>(numMod)] = true;
    // A module past the four stats has no stat to raise.
    if (numMod >= kStats) return;
    int& stat = baseStats[static_cast<size_t>(numMod)];
    stat += modulsUpgradeValue[static_cast<size_t>(numMod)];
    IControllableUpgradeWeapon* upgrade = upgradeOf(prefWeapon.get());
    if (!upgrade) return;
    switch (numMod) {
        case 0:
            upgrade->UpgradeDamage(stat);
            break;
        case 1:
            upgrade->UpgradeFireRate(stat);
            break;
        case 2:
            upgrade->UpgradeSpread(stat);
            break;
        default:
            upgrade->UpgradeMagazin(stat);
            break;
    }
}

void WeaponInfo::ApplyToTemplate() const {
    IControllableUpgradeWeapon* upgrade = upgradeOf(prefWeapon.get());
    if (!upgrade) {
        eng::Log::line("WeaponInfo " + std::to_string(intIdentifier) +
                       ": no weapon template to upgrade");
        return;
    }
    upgrade->setEliteStatus(eliteStatus);
    // These are full current values, not increments.
    upgrade->UpgradeDamage(currentStat(0));
    upgrade->UpgradeFireRate(currentStat(1));
    upgrade->UpgradeSpread(currentStat(2));
    upgrade->UpgradeMagazin(currentStat(3));
}

}  // namespace vastyn
