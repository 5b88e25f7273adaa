#include "weapons/Magazine.hpp"

#include <algorithm>

#include "hud/ControlsPaths.hpp"

namespace vastyn {

void Magazine::onCreate() {
    _ammoPanel = engine().componentAt<IAmmoPanel>(controls::kAmmoPanel);
    _uiWeaponController = engine().componentAt<IUIWeaponsController>(controls::kWeaponsBar);
    // Set as they stand, without telling the HUD: the weapons are made while
    // the level is being put together, before the HUD is, and the HUD hears
    // of them at the first selection and before their first frame.
    if (endlessAmmo) _currentBulletsInMagazine = maxCountBullets;
    _currentBullets = countBullets;
}

void Magazine::onStart() {
    if (!endlessAmmo) updateAmmoInfo();
}

void Magazine::setCurrentBulletsInMagazine(int value) {
    _currentBulletsInMagazine = std::max(0, value);
    if (IAmmoPanel* panel = _ammoPanel.get()) panel->SetMainAmmo();
    if (!endlessAmmo) updateAmmoInfo();
}

void Magazine::setCurrentBullets(int value) {
    _currentBullets = std::max(0, value);
    if (IAmmoPanel* panel = _ammoPanel.get()) panel->SetAdditionalAmmo();
    if (!endlessAmmo) updateAmmoInfo();
}

void Magazine::UpdateAmmoText() {
    if (IAmmoPanel* panel = _ammoPanel.get()) {
        panel->SetMainAmmo();
        panel->SetAdditionalAmmo();
    }
}

void Magazine::updateAmmoInfo() {
    if (IUIWeaponsController* bar = _uiWeaponController.get()) bar->UpdateAmmoInfo(_numberWeapon);
}

}  // namespace vastyn
