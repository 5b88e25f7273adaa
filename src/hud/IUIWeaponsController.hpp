#pragma once

namespace vastyn {

// The weapon bar as a magazine of limited ammunition tells it of a change:
// element `numberWeapon` shows that weapon's total again. The HUD's weapon
// bar implements it.
class IUIWeaponsController {
public:
    virtual ~IUIWeaponsController() = default;
    virtual void UpdateAmmoInfo(int numberWeapon) = 0;
};

}  // namespace vastyn
