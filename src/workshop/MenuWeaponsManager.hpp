#pragma once

#include <array>

#include "platform/core/Core.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace vastyn {

class Bank;
class Data;
class MenuInterfaceSounds;
class WeaponInfo;

// The workshop's catalogue: fifteen weapons in a grid of weapon levels by
// classes, reconciled with the saved records when the menu is created (a
// missing record is added, every class left with exactly one chosen weapon,
// the chosen weapons handed to the level through Data.prefabsWeapons with
// their upgrades), the weapon on screen, and buying and selecting it. On
// `Main_Canvas/Weapons/WeaponsMenu`.
class MenuWeaponsManager : public eng::Behaviour<MenuWeaponsManager> {
public:
    static constexpr int kClasses = 5;
    static constexpr int kLevels = 3;

    int maxLevelWeapon = kLevels - 1;

    // The weapon shown, with its class and weapon level.
    eng::Event<WeaponInfo*, int, int> eventNewWeaponOnScreen;
    // A weapon of this class was bought.
    eng::Event<int> eventBuyWeapon;

    int executionOrder() const override { return workshop::kOrderManager; }
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void AddWeaponsInfo(int level, int numClass, WeaponInfo* weaponInfo);
    WeaponInfo* GetWeaponInfo(int level, int numClass) const;
    WeaponInfo* GetWeaponInfoOnTheScreen() const { return _shown.get(); }
    int selectClass() const { return _selectClass; }
    int selectLevel() const { return _selectLevel; }
    // The chosen weapon of a class.
    WeaponInfo* selectedWeapon(int numClass) const;

    void SetWeaponInfoOnTheScreen(int numClass, int numLevel);
    // The buy and select buttons.
    void BuyWeapon();
    void SelectWeapon();

private:
    // The saved record takes over each weapon's flags, or a new one is made
    // from the authored values; true when the save changed.
    bool reconcile();
    // Exactly one chosen weapon per class; true when a record changed.
    bool oneSelectedPerClass();
    // The class's chosen weapon goes to its slot of Data.prefabsWeapons, upgraded.
    void handOver(WeaponInfo& weapon);

    std::array<std::array<eng::Ref<WeaponInfo>, kClasses>, kLevels> _grid;
    std::array<eng::Ref<WeaponInfo>, kClasses> _selectedWeapons;
    eng::Ref<WeaponInfo> _shown;
    int _selectClass = 0;
    int _selectLevel = 0;
    bool _shownOnce = false;
    eng::Ref<MenuInterfaceSounds> _sounds;
    eng::Ref<Bank> _bank;
    eng::Ref<Data> _data;
};

}  // namespace vastyn
