/*
 * Turns the back action into one step out of the workshop page. The page's focus scope calls Back,
 * while the elite panel's scope closes that panel directly.
 */
#include "workshop/WorkshopBackNavigation.hpp"

#include "menu/MainNavigation.hpp"
#include "platform/ui/FocusScope.hpp"
#include "workshop/EliteStatusInfoController.hpp"
#include "workshop/UpgradeElementsController.hpp"

namespace vastyn {

void WorkshopBackNavigation::remapRefs(eng::RefRemap& remap) {
    remap(navigation);
    remap(upgrade);
    remap(elite);
    remap(panelScope);
}

void WorkshopBackNavigation::onStart() {
    if (auto* scope = gameObject().getComponent<eng::FocusScope>())
        scope->onBack.subscribe(this, [this] { Back(); });
    // The panel's scope is optional; without it only the page's scope is listened to.
    if (auto* scope = panelScope ? panelScope->getComponent<eng::FocusScope>() : nullptr)
        scope->onBack.subscribe(this, [this] {
            if (EliteStatusInfoController* e = elite.get()) e->UnViewInfo();
        });
}

// The first case that applies ends the call, so the elite panel goes before a chosen marker, and
// the menu changes only when neither is open.
void WorkshopBackNavigation::Back() {
    if (EliteStatusInfoController* e = elite.get(); e && e->panelShown()) {
        e->UnViewInfo();
        return;
    }
    if (UpgradeElementsController* u = upgrade.get(); u && u->choosing()) {
        u->UnSelectUpgradeElement();
        return;
    }
    if (MainNavigation* nav = navigation.get()) nav->SelectNewMenu(0);
}

}  // namespace vastyn
