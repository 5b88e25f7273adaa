#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class EliteStatusInfoController;
class MainNavigation;
class UpgradeElementsController;

// Escape and controller B on the workshop page: the elite panel closes as its
// close button does, a chosen module marker is let go as the backdrop does,
// and otherwise the menu returns to its main page. On `Main_Canvas/Weapons`,
// beside the page's focus scope; the elite panel's own scope closes it.
class WorkshopBackNavigation : public eng::Behaviour<WorkshopBackNavigation> {
public:
    eng::Ref<MainNavigation> navigation;
    eng::Ref<UpgradeElementsController> upgrade;
    eng::Ref<EliteStatusInfoController> elite;
    // The focus scope of the elite panel.
    eng::Ref<eng::GameObject> panelScope;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void Back();
};

}  // namespace vastyn
