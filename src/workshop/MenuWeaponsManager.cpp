/*
 * Keeps the weapon grid, the chosen weapon of each class and the weapon on screen in step with the
 * saved records. onCreate works on a grid already filled through AddWeaponsInfo: saved flags are
 * copied in first, then one choice per class is settled, then the choices are handed to Data.
 * After that, each change of display goes through SetWeaponInfoOnTheScreen, whose event tells
 * listeners to redraw. Buying and selecting act on the weapon shown last and save at once.
 */
#include "workshop/MenuWeaponsManager.hpp"

#include <string>

#include "core/Bank.hpp"
#include "core/Data.hpp"
#include "core/GameData.hpp"
#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuPaths.hpp"
#include "workshop/WeaponInfo.hpp"

namespace vastyn {
namespace {

// Null when the save has no record under the weapon's identifier or holds an empty pointer there,
// so each caller tests the result.
GameData::WeaponsInfo* recordOf(const WeaponInfo& w) {
    const auto* r = GameData::dictionaryWeapons.find(w.intIdentifier);
    return r ? r->get() : nullptr;
}

}  // namespace

// Covers every eng::Ref the class holds, the grid and the choices included; a new reference member
// belongs here too.
void MenuWeaponsManager::remapRefs(eng::RefRemap& remap) {
    for (auto& row : _grid)
        for (auto& w : row) remap(w);
    for (auto& w : _selectedWeapons) remap(w);
    remap(_shown);
    remap(_sounds);
    remap(_bank);
    remap(_data);
}

void MenuWeaponsManager::AddWeaponsInfo(int level, int numClass, WeaponInfo* weaponInfo) {
    // A bad index is logged and dropped, which keeps the array access below in range. A second
    // weapon for the same place replaces the first.
    if (level < 0 || level >= kLevels || numClass < 0 || numClass >= kClasses) {
        eng::Log::line("MenuWeaponsManager: no place for weapon level " + std::to_string(level) +
                       " of class " + std::to_string(numClass));
        return;
    }
    _grid[static_cast<size_t>(level)][static_cast<size_t>(numClass)] = weaponInfo;
}

WeaponInfo* MenuWeaponsManager::GetWeaponInfo(int level, int numClass) const {
    // Null stands both for a place outside the grid and for an empty one, so callers need a single
    // test.
    if (level < 0 || level >= kLevels || numClass < 0 || numClass >= kClasses) return nullptr;
    return _grid[static_cast<size_t>(level)][static_cast<size_t>(numClass)].get();
}

WeaponInfo* MenuWeaponsManager::selectedWeapon(int numClass) const {
    if (numClass < 0 || numClass >= kClasses) return nullptr;
    return _selectedWeapons[static_cast<size_t>(numClass)].get();
}

void MenuWeaponsManager::onCreate() {
    _sounds = engine().componentAt<MenuInterfaceSounds>(menu::kGeneral);
    _bank = engine().componentAt<Bank>(menu::kMainCamera);
    _data = engine().componentAt<Data>(menu::kData);
    if (!_data) eng::Log::line("MenuWeaponsManager: no Data to hand the chosen weapons to");

    // The order matters: the saved selectWeapon flags must be in the weapons before
    // oneSelectedPerClass judges them, and the loop below reads the _selectedWeapons it fills. The
    // two calls are separate statements so that the second runs even when the first reports a
    // change.
    bool changed = reconcile();
    if (oneSelectedPerClass()) changed = true;
    for (int c = 0; c < kClasses; ++c)
        if (WeaponInfo* w = _selectedWeapons[static_cast<size_t>(c)].get()) handOver(*w);
    // A game updated with new weapons gains their records without losing progress.
    if (changed) GameData::_SaveGame();
}

bool MenuWeaponsManager::reconcile() {
    bool changed = false;
    for (int i = 0; i < kLevels; ++i)
        for (int j = 0; j < kClasses; ++j) {
            WeaponInfo* w = GetWeaponInfo(i, j);
            if (!w) {
                eng::Log::line("MenuWeaponsManager: no weapon at level " + std::to_string(i) +
                               " of class " + std::to_string(j));
                continue;
            }
            // With a record present the save wins: the authored flags on the weapon are
            // overwritten.
            if (GameData::WeaponsInfo* r = recordOf(*w)) {
                w->buyWeapon = r->buy;
                w->selectWeapon = r->selected;
                w->eliteStatus = r->eliteStatus;
                w->locked = r->locked;
                if (!r->modules) r->modules = std::make_shared<std::vector<bool>>();
                // An older or damaged record with fewer flags: the missing modules
                // are not owned, and the next write stores the array whole.
                const size_t authored = static_cast<size_t>(w->moduleCount());
                // Only ever grows: a record with 2 flags for a weapon of 5 modules keeps its 2 and
                // gains 3 false ones.
                if (r->modules->size() < authored) r->modules->resize(authored, false);
                // From here the weapon and its record share one array, so a module flipped through
                // either shows in both.
                w->moduls = r->modules;
            } else {
                // A copy of the authored flags, so that buying a module never
                // changes what the next visit starts from.
                w->moduls = std::make_shared<std::vector<bool>>(*w->moduls);
                GameData::SetWeaponInfo(w->intIdentifier, w->buyWeapon, w->selectWeapon, w->moduls,
                                        w->locked);
                // Only a new record counts as a change; flags added to an old one do not cause a
                // save by themselves.
                changed = true;
            }
        }
    return changed;
}

bool MenuWeaponsManager::oneSelectedPerClass() {
    bool changed = false;
    for (int c = 0; c < kClasses; ++c) {
        // The lowest weapon level's chosen weapon wins; without one, the
        // authored choice stands (an old or damaged save).
        WeaponInfo* chosen = nullptr;
        // Levels are tried from 0 up and the search stops at the first hit. With levels 1 and 2
        // both saved as chosen, level 1 wins and level 2 is cleared below. A hit also skips the
        // two fallback searches.
        for (int l = 0; l < kLevels && !chosen; ++l)
            if (WeaponInfo* w = GetWeaponInfo(l, c); w && w->selectWeapon) chosen = w;
        for (int l = 0; l < kLevels && !chosen; ++l)
            if (WeaponInfo* w = GetWeaponInfo(l, c); w && w->authoredSelectWeapon()) chosen = w;
        // Last resort, the lowest weapon that exists, so a class stays without a choice only when
        // its whole column is empty.
        for (int l = 0; l < kLevels && !chosen; ++l) chosen = GetWeaponInfo(l, c);
        if (!chosen) continue;
        for (int l = 0; l < kLevels; ++l) {
            WeaponInfo* w = GetWeaponInfo(l, c);
            // Flags that already agree are left alone, so a consistent save reports no change.
            if (!w || w->selectWeapon == (w == chosen)) continue;
            w->selectWeapon = w == chosen;
            if (GameData::WeaponsInfo* r = recordOf(*w)) r->selected = w->selectWeapon;
            changed = true;
        }
        _selectedWeapons[static_cast<size_t>(c)] = chosen;
    }
    return changed;
}

void MenuWeaponsManager::handOver(WeaponInfo& weapon) {
    Data* data = _data.get();
    // Without Data the template is not upgraded either, because ApplyToTemplate comes after this
    // return.
    if (!data) return;
    const size_t slot = static_cast<size_t>(weapon.numClass);
    // Grows just far enough: with 2 entries, class 4 makes it 5. The class must not be negative,
    // since the cast would turn it into a huge slot.
    if (data->prefabsWeapons.size() <= slot) data->prefabsWeapons.resize(slot + 1);
    // Templates live as long as the process, so the level finds them after any number of visits.
    data->prefabsWeapons[slot] = weapon.prefWeapon;
    weapon.ApplyToTemplate();
}

void MenuWeaponsManager::onStart() {
    // Until this is set onEnable shows nothing; afterwards it repeats the last class and level.
    _shownOnce = true;
    const WeaponInfo* chosen = selectedWeapon(0);
    SetWeaponInfoOnTheScreen(0, chosen ? chosen->level : 0);
}

void MenuWeaponsManager::onEnable() {
    // Back on the page: the weapon is shown afresh, so nothing the page left
    // half-way when it was hidden (the padlock's swing) stays as it stopped.
    if (_shownOnce) SetWeaponInfoOnTheScreen(_selectClass, _selectLevel);
}

// Takes the class first and the level second, the reverse of GetWeaponInfo.
void MenuWeaponsManager::SetWeaponInfoOnTheScreen(int numClass, int numLevel) {
    WeaponInfo* w = GetWeaponInfo(numLevel, numClass);
    // A missing weapon changes nothing: the previous one stays shown with its class and level, and
    // no event is raised.
    if (!w) {
        eng::Log::line("MenuWeaponsManager: no weapon at level " + std::to_string(numLevel) +
                       " of class " + std::to_string(numClass) + " to show");
        return;
    }
    _shown = w;
    _selectClass = numClass;
    _selectLevel = numLevel;
    // Raised after the three fields are set, so a listener that asks the manager gets the new
    // weapon.
    eventNewWeaponOnScreen.raise(w, numClass, numLevel);
}

void MenuWeaponsManager::BuyWeapon() {
    WeaponInfo* w = _shown.get();
    // An owned weapon is never paid for twice.
    if (!w || w->buyWeapon) return;
    // An equal sum is enough: 500 coins buy a weapon priced 500 and leave 0.
    if (GameData::countCoins < w->price) return;
    if (GameData::WeaponsInfo* r = recordOf(*w)) {
        r->buy = true;
        r->selected = true;
    }
    const int coins = GameData::countCoins - w->price;
    if (Bank* bank = _bank.get())
        bank->SetCoins(coins);
    else
        GameData::countCoins = coins;
    GameData::_SaveGame();
    w->buyWeapon = true;
    // buyWeapon must be true by now, or SelectWeapon would return at once. It also clears the
    // class's previous choice and saves again.
    SelectWeapon();
    SetWeaponInfoOnTheScreen(_selectClass, _selectLevel);
    // Raised last, so listeners find the weapon owned, selected and paid for.
    eventBuyWeapon.raise(w->numClass);
}

void MenuWeaponsManager::SelectWeapon() {
    WeaponInfo* w = _shown.get();
    if (!w || !w->buyWeapon) return;
    if (MenuInterfaceSounds* s = _sounds.get()) s->Play(s->clipClickSelect);
    const int c = w->numClass;
    // Read before the slot is overwritten further down; afterwards the old choice could no longer
    // be found and cleared.
    WeaponInfo* previous = selectedWeapon(c);
    if (GameData::WeaponsInfo* r = recordOf(*w)) r->selected = true;
    // The chosen weapon chosen again stays chosen.
    if (previous && previous != w)
        if (GameData::WeaponsInfo* r = recordOf(*previous)) r->selected = false;
    GameData::_SaveGame();
    if (previous && previous != w) previous->selectWeapon = false;
    w->selectWeapon = true;
    if (c >= 0 && c < kClasses) _selectedWeapons[static_cast<size_t>(c)] = w;
    // Shows the same weapon again on purpose: the flags changed, and the event is what makes
    // listeners redraw.
    SetWeaponInfoOnTheScreen(_selectClass, _selectLevel);
    handOver(*w);
}

}  // namespace vastyn
