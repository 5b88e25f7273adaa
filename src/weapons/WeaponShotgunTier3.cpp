#include "weapons/WeaponShotgunTier3.hpp"

#include "weapons/Magazine.hpp"

namespace vastyn {

void WeaponShotgunTier3::ReloadAmmo() {
    Magazine* m = magazin();
    if (!m) return;
    // The standard refill, with no endless branch: the rounds come from the reserve.
    m->setCurrentBullets(m->currentBulletsInMagazine() + m->currentBullets());
    m->setCurrentBulletsInMagazine(0);
    if (m->currentBullets() < m->maxCountBullets) {
        m->setCurrentBulletsInMagazine(m->currentBullets());
        m->setCurrentBullets(0);
    } else {
        m->setCurrentBulletsInMagazine(m->maxCountBullets);
        m->setCurrentBullets(m->currentBullets() - m->maxCountBullets);
    }
}

}  // namespace vastyn
