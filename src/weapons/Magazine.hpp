#pragma once

#include "hud/IAmmoPanel.hpp"
#include "hud/IUIWeaponsController.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace vastyn {

// The bullets of one carried weapon: in the magazine and in reserve. Every
// change goes to the HUD's ammunition texts and, for limited ammunition, to
// the weapon bar. Neither count goes below 0, and a magazine with 0 in it is
// empty.
class Magazine : public eng::Behaviour<Magazine> {
public:
    // Authored settings of the template.
    eng::SpritePtr spriteAmmo;  // this weapon's ammunition, as drops show it
    int maxCountBullets = 0;    // capacity; the workshop's upgrade replaces it
    int countBullets = 0;       // reserve at the start of a level
    // Reloads fill the magazine without using a reserve.
    bool endlessAmmo = false;
    // A drop for this weapon holds from minDropAmmo up to, not including, maxDropAmmo.
    int minDropAmmo = 5;
    int maxDropAmmo = 10;

    int numberWeapon() const { return _numberWeapon; }
    void setNumberWeapon(int value) { _numberWeapon = value; }
    int currentBulletsInMagazine() const { return _currentBulletsInMagazine; }
    void setCurrentBulletsInMagazine(int value);
    int currentBullets() const { return _currentBullets; }
    void setCurrentBullets(int value);
    bool empty() const { return _currentBulletsInMagazine <= 0; }
    // Both ammunition texts.
    void UpdateAmmoText();

    // Finds the HUD; an endless weapon starts loaded, a limited one empty
    // with its reserve.
    void onCreate() override;
    void onStart() override;

private:
    void updateAmmoInfo();

    eng::Ref<IAmmoPanel> _ammoPanel;
    eng::Ref<IUIWeaponsController> _uiWeaponController;
    int _numberWeapon = 0;
    int _currentBulletsInMagazine = 0;
    int _currentBullets = 0;
};

}  // namespace vastyn
