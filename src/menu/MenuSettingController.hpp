#pragma once

#include "core/SoundsController.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Slider.hpp"

namespace vastyn {

class MenuInterfaceSounds;

// The menu's settings panel: two volume sliders applied to the players at
// once, saved only when the panel is left (its Exit button or any page
// change). On `Main_Canvas`.
class MenuSettingController : public eng::Behaviour<MenuSettingController> {
public:
    // The panel, with a child button "Exit".
    eng::Ref<eng::GameObject> goSettingsPanel;
    // Hidden while the panel is open; it has a child button "Settings".
    eng::Ref<eng::GameObject> goMainMenu;
    eng::Ref<eng::Slider> scrollBarrSettingVolumeMusic;
    eng::Ref<eng::Slider> scrollBarrSettingVolumeGeneral;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void OpenSetting();
    void ExitSetting();
    // Hides the panel and writes the settings file, leaving the page as it is.
    void CloseSettingPanel();
    void SetValueVolumeMusic();
    void SetValueVolumeGeneral();

    bool settingsOpen() const { return goSettingsPanel && goSettingsPanel->activeSelf(); }

private:
    void click();

    eng::Ref<MenuInterfaceSounds> _sounds;
};

}  // namespace vastyn
