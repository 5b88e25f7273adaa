#pragma once

namespace vastyn {

// A weapon template as the workshop upgrades it before a level copies it.
// Values are the stats as the catalogue counts them: damage, spread in
// hundredths, shots per minute, rounds in a magazine.
class IControllableUpgradeWeapon {
public:
    virtual ~IControllableUpgradeWeapon() = default;

    virtual bool eliteStatus() const = 0;
    virtual void setEliteStatus(bool value) = 0;
    virtual void UpgradeDamage(int value) = 0;
    virtual void UpgradeSpread(int value) = 0;
    virtual void UpgradeFireRate(int value) = 0;
    virtual void UpgradeMagazin(int value) = 0;
};

}  // namespace vastyn
