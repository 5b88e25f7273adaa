#pragma once

namespace vastyn {

// The ammunition texts beside the hero as a weapon's magazine tells them of a
// change: they read the current weapon's counts again. The HUD's ammunition
// panel implements it.
class IAmmoPanel {
public:
    virtual ~IAmmoPanel() = default;
    virtual void SetMainAmmo() = 0;        // the magazine
    virtual void SetAdditionalAmmo() = 0;  // the reserve
};

}  // namespace vastyn
