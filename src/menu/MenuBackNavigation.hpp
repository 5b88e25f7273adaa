#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class MainNavigation;
class MenuSettingController;

// Escape and controller B on a desktop: the settings panel closes as its Exit
// button does, another page returns to the main page, and only the main page
// with nothing open quits. (The phone's back key quits at once; see ExitGame.)
// Later panels add their own focus scope and close first. On `Main_Canvas`.
class MenuBackNavigation : public eng::Behaviour<MenuBackNavigation> {
public:
    eng::Ref<MainNavigation> navigation;
    eng::Ref<MenuSettingController> settings;
    // The focus scopes of the whole menu and of the settings panel.
    eng::Ref<eng::GameObject> menuScope;
    eng::Ref<eng::GameObject> settingsScope;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void BackFromMenu();
};

}  // namespace vastyn
