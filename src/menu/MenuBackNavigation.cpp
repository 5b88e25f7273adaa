/*
 * Routes the back events of two focus scopes: the settings scope leads to ExitSetting, the menu
 * scope to BackFromMenu, which steps back to page 0 or quits.
 */
#include "menu/MenuBackNavigation.hpp"

#include "menu/MainNavigation.hpp"
#include "menu/MenuSettingController.hpp"
#include "platform/ui/FocusScope.hpp"

namespace vastyn {

void MenuBackNavigation::remapRefs(eng::RefRemap& remap) {
    remap(navigation);
    remap(settings);
    remap(menuScope);
    remap(settingsScope);
}

void MenuBackNavigation::onStart() {
    if (auto* scope = menuScope ? menuScope->getComponent<eng::FocusScope>() : nullptr)
        scope->onBack.subscribe(this, [this] { BackFromMenu(); });
    if (auto* scope = settingsScope ? settingsScope->getComponent<eng::FocusScope>() : nullptr)
        scope->onBack.subscribe(this, [this] {
            if (MenuSettingController* s = settings.get()) s->ExitSetting();
        });
}

void MenuBackNavigation::BackFromMenu() {
    // A missing MainNavigation is treated like the main page, so back then quits. Returning goes
    // through SelectNewMenu and so also plays its sound and saves the settings.
    if (MainNavigation* nav = navigation.get(); nav && nav->selectMenu() != 0) {
        nav->SelectNewMenu(0);
        return;
    }
    engine().requestQuit();
}

}  // namespace vastyn
