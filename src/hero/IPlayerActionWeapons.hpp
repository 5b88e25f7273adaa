#pragma once

namespace vastyn {

// The weapons as the hero's scripted moves meet them. A move cuts a running
// reload; when it ends with the current weapon's magazine empty, the weapon
// is asked to reload, so the hero is never left with an empty gun that no
// longer reloads. The weapon manager implements it.
class IPlayerActionWeapons {
public:
    virtual ~IPlayerActionWeapons() = default;

    virtual int currentBulletsInMagazine() const = 0;
    // The current weapon's own reload: it decides whether one is possible.
    virtual void ReloadAmmo() = 0;
    // Drops a running reload without loading anything: its flag is cleared and
    // its callback never runs. The move has already stopped the body frames.
    virtual void CancelReload() = 0;
};

}  // namespace vastyn
