#include "pickups/StandartMedKit.hpp"

#include "hero/HillEffect.hpp"
#include "pickups/ManagerUseMedKit.hpp"

namespace vastyn {

void StandartMedKit::UseMedKit() {
    // The button is off then; a press that reaches here anyway heals nothing for free.
    const ManagerUseMedKit* manager = managerUseMedKit.get();
    if (!manager || !manager->hasMedKit()) return;
    AbstractMedKit::UseMedKit();
}

void StandartMedKit::UseMedKitComplete() {
    if (ManagerUseMedKit* manager = managerUseMedKit.get()) manager->UseMedKitComplete();
    if (HillEffect* effect = hillEffect.get()) effect->PlayStandartHillEffect();
}

}  // namespace vastyn
